#include "game/scenes/InteriorArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"

namespace qm::InteriorArt {

namespace {

float tileHash(int i, int j) {
    std::uint32_t h = std::uint32_t(i) * 73856093u ^ std::uint32_t(j) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// How much light reaches a point `d` metres from a corner where two surfaces meet: a soft band
// of `width` metres, `depth` darker at the corner itself.
float occlusion(float d, float depth, float width) {
    return d > 5 * width ? 1.0f : 1.0f - depth * std::exp(-std::max(d, 0.0f) / width);
}

void text(Texture& t, const std::string& s, glm::vec2 pos, float size, glm::vec4 colour) {
    if (const Font* f = Font::defaultFont()) f->draw(t, s, pos, size, colour, TextAlign::Center);
}

// A raised panel: lit from above on its top and left edges, shaded on the others.
void raisedPanel(Texture& t, glm::ivec2 lo, glm::ivec2 hi, glm::vec4 paint, int bevel) {
    t.rect(lo, hi, paint * glm::vec4(1.08f, 1.08f, 1.08f, 1));
    t.rect(lo, {hi.x, lo.y + bevel}, paint * glm::vec4(1.3f, 1.3f, 1.3f, 1));
    t.rect(lo, {lo.x + bevel, hi.y}, paint * glm::vec4(1.18f, 1.18f, 1.18f, 1));
    t.rect({lo.x, hi.y - bevel}, hi, paint * glm::vec4(0.62f, 0.62f, 0.62f, 1));
    t.rect({hi.x - bevel, lo.y}, hi, paint * glm::vec4(0.72f, 0.72f, 0.72f, 1));
}

constexpr glm::vec4 kPanelPaint{0.16f, 0.34f, 0.37f, 1};

// Panelling between rows `top` and `bottom` of a texture one panel wide: a stile either side
// (each half of the one between two panels), the panel between; darker towards the floor, where
// the skirting meets it.
void panelling(Texture& t, int top, int bottom) {
    const int w = t.width(), h = bottom - top;
    t.rect({0, top}, {w, bottom}, kPanelPaint);
    raisedPanel(t, {w / 9, top + h / 7}, {w - w / 9, bottom - h / 5}, kPanelPaint, 3);
    for (int y = top; y < bottom; ++y) {
        const float k = occlusion(float(bottom - y) / float(h) * kPanelHeight - 0.12f, 0.35f, 0.05f);
        for (int x = 0; x < w; ++x) t.darken(x, y, k);
    }
}

}  // namespace

TexturePtr Floor(glm::vec2 size, float doorHalfWidth, const std::vector<glm::vec4>& footprints) {
    std::string key = "interior/floor";
    for (glm::vec4 f : footprints)
        key += "/" + std::to_string(f.x) + "," + std::to_string(f.y) + "," + std::to_string(f.z) + "," +
               std::to_string(f.w);
    return ProceduralTextures::cached(key, [&] {
        constexpr float kPixelsPerMetre = 100, kTile = 0.5f;
        const int w = int(size.x * kPixelsPerMetre), h = int(size.y * kPixelsPerMetre);
        const int tile = int(kTile * kPixelsPerMetre);
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.56f, 0.55f, 0.52f, 1));  // the grout
        for (int j = 0; j * tile < h; ++j)
            for (int i = 0; i * tile < w; ++i) {
                const float k = 0.95f + 0.1f * tileHash(i, j);
                const glm::vec4 stone =
                    (i + j) % 2 ? glm::vec4(0.84f, 0.82f, 0.77f, 1) : glm::vec4(0.79f, 0.77f, 0.72f, 1);
                t->rect({i * tile + 1, j * tile + 1}, {(i + 1) * tile - 1, (j + 1) * tile - 1},
                        glm::vec4(glm::vec3(stone) * k, 1));
            }
        t->noise(0.04f, 5, 17);
        // Light reaches the floor less where it meets the walls and what stands on it for good.
        const glm::vec2 half = size * 0.5f;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const float x = -half.x + (float(c) + 0.5f) / kPixelsPerMetre;
                const float z = half.y - (float(r) + 0.5f) / kPixelsPerMetre;
                float k = occlusion(x + half.x, 0.4f, 0.12f) * occlusion(half.x - x, 0.4f, 0.12f) *
                          occlusion(z + half.y, 0.4f, 0.12f);
                if (std::abs(x) > doorHalfWidth) k *= occlusion(half.y - z, 0.4f, 0.12f);
                for (glm::vec4 f : footprints) {
                    const float dx = std::max({f.x - x, 0.0f, x - f.z}),
                                dz = std::max({f.y - z, 0.0f, z - f.w});
                    k *= occlusion(std::sqrt(dx * dx + dz * dz), 0.45f, 0.09f);
                }
                if (k < 0.999f) t->darken(c, r, k);
            }
        t->markChanged();
        t->repeat = false;  // drawn once across its surface
        return t;
    });
}

TexturePtr Wall(float height) {
    return ProceduralTextures::cached("interior/wall/" + std::to_string(height), [&] {
        constexpr int w = 128;
        const float pixelsPerMetre = float(w) / kPanelWidth;
        const int h = int(height * pixelsPerMetre), panelTop = h - int(kPanelHeight * pixelsPerMetre);
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.95f, 0.92f, 0.85f, 1));
        t->noise(0.035f, 6, 23);
        panelling(*t, panelTop, h);
        // Shade under the cornice, which covers the wall's top 8 cm.
        for (int y = 0; y < panelTop; ++y) {
            const float k = occlusion(float(y) / pixelsPerMetre - 0.08f, 0.22f, 0.08f);
            for (int x = 0; x < w; ++x) t->darken(x, y, k);
        }
        t->markChanged();
        return t;
    });
}

TexturePtr Panelling() {
    return ProceduralTextures::cached("interior/panelling", [] {
        constexpr int w = 128;
        constexpr int h = 128;  // a power of two either way, as it repeats
        auto t = std::make_shared<Texture>(w, h, kPanelPaint);
        panelling(*t, 0, h);
        t->markChanged();
        return t;
    });
}

TexturePtr Ceiling() {
    return ProceduralTextures::cached("interior/ceiling", [] {
        constexpr int s = 128;
        auto t = std::make_shared<Texture>(s, s, glm::vec4(0.93f, 0.93f, 0.91f, 1));
        t->noise(0.05f, 2, 29);  // the tiles' speckle
        const glm::vec4 bar{0.8f, 0.8f, 0.79f, 1};
        for (int at : {0, s / 2}) {
            t->rect({at - 2, 0}, {at + 2, s}, bar);
            t->rect({0, at - 2}, {s, at + 2}, bar);
        }
        t->rect({s - 2, 0}, {s, s}, bar);  // the other half of the bar at the wrap
        t->rect({0, s - 2}, {s, s}, bar);
        return t;
    });
}

TexturePtr Door() {
    return ProceduralTextures::cached("interior/door", [] {
        const int w = 192, h = 280;
        const glm::vec4 paint{0.12f, 0.27f, 0.3f, 1};
        auto t = std::make_shared<Texture>(w, h, paint);
        for (int i = 0; i < 2; ++i) {
            const int x0 = 18 + i * 84, x1 = x0 + 72;
            raisedPanel(*t, {x0, 18}, {x1, 140}, paint, 4);
            raisedPanel(*t, {x0, 160}, {x1, 232}, paint, 4);
        }
        t->rect({10, 246}, {w - 10, 270}, glm::vec4(0.78f, 0.64f, 0.34f, 1));  // the brass kick plate
        t->rect({10, 266}, {w - 10, 270}, glm::vec4(0.5f, 0.4f, 0.2f, 1));
        t->noise(0.04f, 3, 31);
        t->repeat = false;  // drawn once across its surface
        return t;
    });
}

TexturePtr Rug() {
    return ProceduralTextures::cached("interior/rug", [] {
        const int w = 128, h = 256;
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.5f, 0.12f, 0.14f, 1));
        t->frame({6, 6}, {w - 6, h - 6}, 8, glm::vec4(0.88f, 0.7f, 0.36f, 1));
        t->frame({16, 16}, {w - 16, h - 16}, 4, glm::vec4(0.14f, 0.16f, 0.3f, 1));
        const glm::vec2 c{w * 0.5f, h * 0.5f};
        t->polygon({c + glm::vec2(0, -70), c + glm::vec2(40, 0), c + glm::vec2(0, 70), c + glm::vec2(-40, 0)},
                   glm::vec4(0.88f, 0.7f, 0.36f, 1));
        t->polygon({c + glm::vec2(0, -50), c + glm::vec2(26, 0), c + glm::vec2(0, 50), c + glm::vec2(-26, 0)},
                   glm::vec4(0.14f, 0.16f, 0.3f, 1));
        t->circle(c, 10, glm::vec4(0.88f, 0.7f, 0.36f, 1));
        for (int y : {48, h - 48}) t->circle({w * 0.5f, float(y)}, 12, glm::vec4(0.88f, 0.7f, 0.36f, 0.9f));
        t->noise(0.1f, 1.5f, 37);  // the weave
        t->repeat = false;         // drawn once across its surface
        return t;
    });
}

TexturePtr DoorMat() {
    static const char* const kGreeting = "WELCOME";
    return ProceduralTextures::cached("interior/doormat", [] {
        const int w = 256, h = 146;
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.52f, 0.38f, 0.22f, 1));
        t->frame({0, 0}, {w, h}, 10, glm::vec4(0.22f, 0.16f, 0.1f, 1));
        text(*t, kGreeting, {w * 0.5f, h * 0.5f - 24}, 44, glm::vec4(0.22f, 0.15f, 0.09f, 1));
        t->noise(0.18f, 1.2f, 41);  // coir bristles
        t->repeat = false;          // drawn once across its surface
        return t;
    });
}

TexturePtr SignBoard(float aspect, const char* strapline) {
    return ProceduralTextures::cached("interior/sign/" + std::to_string(aspect) + "/" + strapline, [&] {
        const int h = 96, w = std::max(h, int(float(h) * aspect));
        auto t = std::make_shared<Texture>(w, h, kSignColour);
        t->verticalGradient({0, 0}, {w, h}, kSignColour * glm::vec4(1.25f, 1.25f, 1.25f, 1), kSignColour);
        t->frame({5, 5}, {w - 5, h - 5}, 3, kGiltColour);
        if (*strapline) text(*t, strapline, {w * 0.5f, h - 30.0f}, 20, kGiltColour);
        t->noise(0.03f, 4, 43);
        t->repeat = false;  // drawn once across its surface
        return t;
    });
}

}  // namespace qm::InteriorArt
