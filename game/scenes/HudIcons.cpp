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

constexpr int kIconSide = 64, kPictureSide = 128;
constexpr int kSamples = 4;  // 4 x 4 samples a pixel: smooth edges without a rasteriser

// `shade` gives a point's colour (x, y in -1..1, y up) or a transparent one outside the shape.
ui::SpritePtr draw(const char* name, const std::function<glm::vec4(glm::vec2)>& shade, int side = kIconSide) {
    std::vector<std::uint8_t> rgba(size_t(side * side * 4));
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    glm::vec2 p((float(px) + (float(sx) + 0.5f) / kSamples) / side * 2 - 1,
                                1 - (float(py) + (float(sy) + 0.5f) / kSamples) / side * 2);
                    glm::vec4 c = shade(p);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);  // premultiplied, so edges do not darken
                }
            sum /= float(kSamples * kSamples);
            glm::vec3 colour = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* o = &rgba[size_t((py * side + px) * 4)];
            for (int i = 0; i < 3; ++i) o[i] = std::uint8_t(std::clamp(colour[i], 0.0f, 1.0f) * 255 + 0.5f);
            o[3] = std::uint8_t(std::clamp(sum.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    return std::make_shared<ui::Sprite>(name, side, side, std::move(rgba));
}

constexpr glm::vec4 kNone{0, 0, 0, 0};
constexpr glm::vec3 kWood{0.6f, 0.4f, 0.22f}, kWoodDark{0.4f, 0.25f, 0.13f}, kFelt{0.16f, 0.45f, 0.28f};
constexpr glm::vec3 kPacks[] = {{0.85f, 0.3f, 0.25f}, {0.25f, 0.5f, 0.85f}, {0.95f, 0.75f, 0.25f}, {0.35f, 0.7f, 0.4f}};

bool inside(glm::vec2 p, float x0, float y0, float x1, float y1) {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}
// Wood lit from above: a little lighter towards the top of the picture.
glm::vec4 wood(glm::vec2 p, glm::vec3 c) {
    return glm::vec4(c * (0.9f + 0.15f * p.y), 1);
}
// A row of packs standing on `base` between x0 and x1.
bool packAt(glm::vec2 p, float x0, float x1, float base, float height, glm::vec4& out) {
    const float step = (x1 - x0) / 4;
    for (int i = 0; i < 4; ++i) {
        const float a = x0 + step * float(i) + step * 0.15f;
        if (inside(p, a, base, a + step * 0.7f, base + height)) {
            out = glm::vec4(kPacks[i] * (0.85f + 0.3f * (p.y - base) / height), 1);
            return true;
        }
    }
    return false;
}

glm::vec4 cardShelf(glm::vec2 p) {
    glm::vec4 c;
    for (float y : {-0.55f, -0.05f, 0.45f})
        if (packAt(p, -0.5f, 0.5f, y + 0.07f, 0.3f, c)) return c;
    if (inside(p, -0.62f, -0.95f, -0.5f, 0.95f) || inside(p, 0.5f, -0.95f, 0.62f, 0.95f)) return wood(p, kWoodDark);
    if (inside(p, -0.62f, 0.85f, 0.62f, 0.95f) || inside(p, -0.62f, -0.95f, 0.62f, -0.85f)) return wood(p, kWoodDark);
    for (float y : {-0.55f, -0.05f, 0.45f})
        if (inside(p, -0.5f, y, 0.5f, y + 0.07f)) return wood(p, kWood);
    if (inside(p, -0.5f, -0.85f, 0.5f, 0.85f)) return wood(p, kWoodDark * 0.7f);  // the back
    return kNone;
}

glm::vec4 displayTable(glm::vec2 p) {
    glm::vec4 c;
    if (packAt(p, -0.8f, 0.8f, 0.28f, 0.45f, c)) return c;
    if (inside(p, -0.95f, 0.08f, 0.95f, 0.28f)) return wood(p, kWood);
    if (inside(p, -0.85f, -0.9f, -0.7f, 0.08f) || inside(p, 0.7f, -0.9f, 0.85f, 0.08f)) return wood(p, kWoodDark);
    return kNone;
}

glm::vec4 cardTable(glm::vec2 p) {
    // Two cards propped up on the felt, a hand each side.
    if (inside(p, -0.62f, 0.28f, -0.22f, 0.82f) || inside(p, 0.22f, 0.28f, 0.62f, 0.82f)) {
        const bool edge = !inside(p, -0.57f, 0.33f, -0.27f, 0.77f) && !inside(p, 0.27f, 0.33f, 0.57f, 0.77f);
        return edge ? glm::vec4(0.95f, 0.93f, 0.85f, 1) : glm::vec4(p.x < 0 ? kPacks[0] : kPacks[1], 1);
    }
    if (inside(p, -0.85f, 0.2f, 0.85f, 0.28f)) return glm::vec4(kFelt, 1);
    if (inside(p, -0.95f, 0.05f, 0.95f, 0.2f)) return wood(p, kWood);
    if (inside(p, -0.12f, -0.85f, 0.12f, 0.05f) || inside(p, -0.55f, -0.95f, 0.55f, -0.85f)) return wood(p, kWoodDark);
    return kNone;
}

glm::vec4 wallRack(glm::vec2 p) {
    glm::vec4 c;
    for (float y : {0.15f, -0.5f}) {
        if (packAt(p, -0.75f, 0.75f, y, 0.38f, c)) return c;
        if (inside(p, -0.78f, y + 0.38f, 0.78f, y + 0.44f)) return glm::vec4(0.75f, 0.76f, 0.8f, 1);  // the rail
    }
    if (inside(p, -0.85f, -0.7f, 0.85f, 0.8f)) return wood(p, kWood * 0.85f);  // the board on the wall
    return kNone;
}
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

ui::SpritePtr Furniture(ProductType type) {
    switch (type) {
        case ProductType::FURNITURE_1: {
            static const ui::SpritePtr s = draw("cardShelfPicture", cardShelf, kPictureSide);
            return s;
        }
        case ProductType::TABLE_1: {
            static const ui::SpritePtr s = draw("displayTablePicture", displayTable, kPictureSide);
            return s;
        }
        case ProductType::CARD_TABLE_1: {
            static const ui::SpritePtr s = draw("cardTablePicture", cardTable, kPictureSide);
            return s;
        }
        case ProductType::FURNITURE_4: {
            static const ui::SpritePtr s = draw("wallRackPicture", wallRack, kPictureSide);
            return s;
        }
        default:
            return nullptr;
    }
}

}  // namespace qm::HudIcons
