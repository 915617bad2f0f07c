#include "game/scenes/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

namespace qm::HudIcons {
namespace {

constexpr int kSide = 64, kSamples = 4;  // 4 x 4 samples a pixel: smooth edges without a rasteriser

// `shade` gives a point's colour (x, y in -1..1, y up) or a transparent one outside the shape.
ui::SpritePtr draw(const char* name, const std::function<glm::vec4(glm::vec2)>& shade) {
    std::vector<std::uint8_t> rgba(size_t(kSide * kSide * 4));
    for (int py = 0; py < kSide; ++py)
        for (int px = 0; px < kSide; ++px) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    glm::vec2 p((float(px) + (float(sx) + 0.5f) / kSamples) / kSide * 2 - 1,
                                1 - (float(py) + (float(sy) + 0.5f) / kSamples) / kSide * 2);
                    glm::vec4 c = shade(p);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);  // premultiplied, so edges do not darken
                }
            sum /= float(kSamples * kSamples);
            glm::vec3 colour = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* o = &rgba[size_t((py * kSide + px) * 4)];
            for (int i = 0; i < 3; ++i) o[i] = std::uint8_t(std::clamp(colour[i], 0.0f, 1.0f) * 255 + 0.5f);
            o[3] = std::uint8_t(std::clamp(sum.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    return std::make_shared<ui::Sprite>(name, kSide, kSide, std::move(rgba));
}

constexpr glm::vec4 kNone{0, 0, 0, 0};
constexpr glm::vec3 kGold{1.0f, 0.78f, 0.22f}, kGoldDark{0.72f, 0.46f, 0.08f}, kGoldLight{1.0f, 0.93f, 0.6f};

}  // namespace

ui::SpritePtr Coin() {
    static const ui::SpritePtr coin = draw("coinIcon", [](glm::vec2 p) {
        const float r = glm::length(p);
        if (r > 0.94f) return kNone;
        if (r > 0.8f) return glm::vec4(kGoldDark, 1);  // the rim
        // The face, lit from the upper left, with a raised inner ring.
        glm::vec3 c = glm::mix(kGold, kGoldLight, std::clamp(0.5f - 0.6f * (p.x - p.y) * 0.5f, 0.0f, 1.0f));
        if (r > 0.56f && r < 0.66f) c = kGoldDark;
        // A shine across the upper left of the face.
        const float shine = glm::length(p - glm::vec2(-0.22f, 0.22f));
        if (r < 0.56f && shine > 0.22f && shine < 0.3f && p.x < 0.05f && p.y > -0.05f) c = kGoldLight;
        return glm::vec4(c, 1);
    });
    return coin;
}

ui::SpritePtr Star() {
    static const ui::SpritePtr star = draw("starIcon", [](glm::vec2 p) {
        // A five-pointed star: the radius of its outline at the point's angle, points up.
        const float a = std::atan2(p.x, p.y);
        const float sector = 2 * std::numbers::pi_v<float> / 5;
        const float t = std::abs(std::fmod(a + 10 * sector + sector / 2, sector) - sector / 2) / (sector / 2);
        const float outer = 0.95f, inner = 0.42f;
        // From a tip (t = 0) to a notch (t = 1) the outline comes in evenly with the angle.
        const float rim = glm::mix(outer, inner, t);
        const float r = glm::length(p);
        if (r > rim) return kNone;
        if (r > rim - 0.14f) return glm::vec4(kGoldDark, 1);
        return glm::vec4(glm::mix(kGold, kGoldLight, std::clamp(0.5f + 0.5f * p.y, 0.0f, 1.0f)), 1);
    });
    return star;
}

}  // namespace qm::HudIcons
