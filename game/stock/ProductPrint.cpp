#include "game/stock/ProductPrint.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"

namespace qm::product_print {

namespace {

// Each series' own colours and the creature of its cards shown on it: picked so that no two
// series are alike at a glance (hue and lightness both differ between neighbours on a shelf).
struct Palette {
    glm::vec4 base, accent, ink;
    int creature;  // CardArt's creature index (Embermole 0 ... Hydroshell 9)
};

const Palette& palette(int series) {
    static const Palette p[] = {
        {{0.86f, 0.24f, 0.10f, 1}, {1.00f, 0.78f, 0.20f, 1}, {0.30f, 0.05f, 0.02f, 1}, 0},  // Ember: flame
        {{0.10f, 0.30f, 0.78f, 1}, {0.45f, 0.90f, 1.00f, 1}, {0.03f, 0.08f, 0.25f, 1}, 1},  // Tide: waves
        {{0.52f, 0.42f, 0.30f, 1}, {0.85f, 0.80f, 0.68f, 1}, {0.18f, 0.14f, 0.10f, 1}, 2},  // Stone
        {{0.18f, 0.68f, 0.42f, 1}, {0.92f, 1.00f, 0.85f, 1}, {0.03f, 0.22f, 0.12f, 1}, 3},  // Gale
        {{0.92f, 0.42f, 0.68f, 1}, {1.00f, 0.95f, 0.55f, 1}, {0.38f, 0.06f, 0.24f, 1}, 4},  // Bloom
        {{0.36f, 0.18f, 0.58f, 1}, {1.00f, 0.90f, 0.15f, 1}, {0.10f, 0.04f, 0.20f, 1}, 6},  // Storm
        {{0.88f, 0.95f, 0.98f, 1},
         {0.35f, 0.80f, 0.88f, 1},
         {0.08f, 0.32f, 0.42f, 1},
         7},  // Frost: ice white, a crystal
    };
    return p[std::clamp(series, 0, 6)];
}

glm::vec4 shade(glm::vec4 c, float k) {
    return {glm::vec3(c) * k, c.a};
}
glm::vec4 tint(glm::vec4 c, glm::vec4 to, float k) {
    return glm::mix(c, to, k);
}

// Text centred on `centreX` from `top`, shrunk to fit `maxWidth` pixels.
void write(Texture& t, const std::string& s, float centreX, float top, float size, float maxWidth,
           glm::vec4 c) {
    const Font* f = Font::defaultFont();
    if (!f || s.empty()) return;
    const TextLayout lay = f->layout(s, TextAlign::Center);
    const float width = (lay.max.x - lay.min.x) * size;
    if (width > maxWidth) {
        const float k = maxWidth / width;
        top += size * (1 - k) * 0.5f;
        size *= k;
    }
    f->draw(t, s, {centreX, top}, size, c, TextAlign::Center);
}

void copy(Texture& to, const Texture& from, glm::ivec2 at) {
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            to.blend(at.x + x, at.y + y, glm::vec4(from.pixel(x, y)) / 255.0f);
    to.markChanged();
}

// A crimped strip: foil with the teeth of its seal.
void crimp(Texture& t, int x0, int x1, int y0, int y1, const Palette& p) {
    t.rect({x0, y0}, {x1, y1}, tint(p.base, glm::vec4(0.9f, 0.9f, 0.92f, 1), 0.55f));
    for (int x = x0 + 2; x < x1; x += 5) t.rect({x, y0}, {x + 2, y1}, glm::vec4(0, 0, 0, 0.18f));
}

void creature(Texture& t, const Palette& p, glm::vec2 c, float r) {
    t.circle(c, r * 1.25f, shade(p.ink, 1.0f));
    t.circle(c, r * 1.15f, p.accent);
    ProceduralTextures::emblem(t, p.creature, c, r, p.ink, glm::vec4(1, 1, 1, 1));
}
}  // namespace

std::shared_ptr<Texture> packFront(const Print& pr) {
    const Palette& p = palette(pr.series);
    const int w = kPackFaceW, h = kPackH;
    auto t = std::make_shared<Texture>(w, h, p.base);
    t->verticalGradient({0, 0}, {w, h}, tint(p.base, glm::vec4(1), 0.35f), shade(p.base, 0.7f));
    for (int i = -h; i < w; i += 24)  // foil sheen
        t->polygon({{float(i), 0}, {float(i + 9), 0}, {float(i + 9 + h), float(h)}, {float(i + h), float(h)}},
                   glm::vec4(1, 1, 1, 0.10f));
    crimp(*t, 0, w, 0, kPackCrimp, p);
    crimp(*t, 0, w, h - kPackCrimp, h, p);
    // The series' colour band at the top, the creature big in the middle, the title under it.
    t->rect({0, kPackCrimp}, {w, kPackCrimp + 20}, p.ink);
    write(*t, pr.subtitle, w * 0.5f, kPackCrimp + 3, 15, w - 12, p.accent);
    creature(*t, p, {w * 0.5f, 84}, 30);
    t->rect({0, 128}, {w, 162}, p.ink);
    t->rect({0, 128}, {w, 131}, p.accent);
    t->rect({0, 159}, {w, 162}, p.accent);
    write(*t, pr.title, w * 0.5f, 130, 30, w - 10, glm::vec4(1));
    t->noise(0.03f, 2, std::uint32_t(pr.series) + 31);
    return t;
}

std::shared_ptr<Texture> packSheet(const Print& pr) {
    const Palette& p = palette(pr.series);
    const int w = kPackFaceW, h = kPackH;
    auto t = std::make_shared<Texture>(2 * w, h, shade(p.base, 0.85f));
    copy(*t, *packFront(pr), {0, 0});
    // The back: plainer, the series' colour with the creature small and a panel of fine print.
    t->verticalGradient({w, 0}, {2 * w, h}, shade(p.base, 0.95f), shade(p.base, 0.65f));
    crimp(*t, w, 2 * w, 0, kPackCrimp, p);
    crimp(*t, w, 2 * w, h - kPackCrimp, h, p);
    creature(*t, p, {w * 1.5f, 52}, 16);
    t->rect({w + 14, 84}, {2 * w - 14, 168}, glm::vec4(1, 1, 1, 0.85f));
    for (int i = 0; i < 6; ++i)
        t->rect({w + 22, 94 + i * 12}, {2 * w - 22 - (i % 3) * 14, 98 + i * 12}, shade(p.ink, 1.0f));
    return t;
}

std::shared_ptr<Texture> boxFront(const Print& pr) {
    const Palette& p = palette(pr.series);
    const int w = kBoxW, h = kBoxFaceH;
    auto t = std::make_shared<Texture>(w, h, p.base);
    t->verticalGradient({0, 0}, {w, h}, tint(p.base, glm::vec4(1), 0.25f), shade(p.base, 0.6f));
    t->frame({0, 0}, {w, h}, 6, p.ink);
    t->frame({6, 6}, {w - 6, h - 6}, 3, p.accent);
    t->rect({0, 44}, {w, 47}, shade(p.ink, 1.0f));  // the lid's edge
    t->rect({9, 9}, {w - 9, 44}, p.ink);
    write(*t, pr.subtitle, w * 0.5f, 16, 22, w - 40, p.accent);
    creature(*t, p, {62, 106}, 36);
    write(*t, pr.title, 166, 72, 44, 150, glm::vec4(1));
    // A row of the packs inside, along the bottom.
    for (int i = 0; i < 5; ++i) {
        const int x = 110 + i * 26;
        t->rect({x, 132}, {x + 20, 172}, tint(p.base, glm::vec4(1), 0.3f));
        t->rect({x, 132}, {x + 20, 136}, p.accent);
        t->rect({x + 4, 148}, {x + 16, 156}, p.ink);
    }
    return t;
}

std::shared_ptr<Texture> boxSheet(const Print& pr) {
    const Palette& p = palette(pr.series);
    const int w = kBoxW, h = kBoxH, half = w / 2, face = kBoxFaceH;
    auto t = std::make_shared<Texture>(w, h, p.base);
    copy(*t, *boxFront(pr), {0, 0});
    // Side: the series' colour, the accent band and the creature; top: the title over its band.
    t->verticalGradient({0, face}, {half, h}, tint(p.base, glm::vec4(1), 0.2f), shade(p.base, 0.7f));
    t->rect({0, face}, {half, face + 10}, p.ink);
    creature(*t, p, {half * 0.5f, face + 36}, 16);
    t->rect({half, face}, {w, h}, tint(p.base, glm::vec4(1), 0.1f));
    t->frame({half, face}, {w, h}, 5, p.ink);
    t->rect({half + 5, face + 18}, {w - 5, face + 46}, p.ink);
    write(*t, pr.title, half * 1.5f, face + 19, 26, half - 16, glm::vec4(1));
    return t;
}

std::shared_ptr<Texture> label(const Print& pr, const std::string& name, int units) {
    const Palette& p = palette(pr.series);
    const int w = 256, h = 128;
    auto t = std::make_shared<Texture>(w, h, glm::vec4(0.97f, 0.96f, 0.92f, 1));
    t->rect({0, 0}, {w, 26}, p.base);
    t->frame({0, 0}, {w, h}, 3, glm::vec4(0.25f, 0.22f, 0.18f, 1));
    creature(*t, p, {40, 74}, 20);
    write(*t, name, 150, 36, 30, 180, glm::vec4(0.08f, 0.07f, 0.06f, 1));
    write(*t, "\u00d7" + std::to_string(units), 150, 74, 40, 180, glm::vec4(0.08f, 0.07f, 0.06f, 1));
    for (int i = 0; i < 22; ++i)  // a bar code along the top band
        t->rect({150 + i * 4 - 44, 5}, {150 + i * 4 - 44 + 1 + (i * 7) % 3, 21},
                glm::vec4(0.05f, 0.05f, 0.05f, 0.8f));
    return t;
}

}  // namespace qm::product_print
