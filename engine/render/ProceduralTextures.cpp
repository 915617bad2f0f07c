/*
 * Paints the game's cards, money, screen controls and shop surfaces in code at run time and keeps
 * the results for reuse. A texture method names a string key, built from its arguments where it
 * has some, and hands cached() a lambda that paints on a miss; a hit returns the stored pointer
 * and paints nothing. Painting goes from the background up, since later shapes cover earlier ones,
 * and lettering comes from the default font. The small helpers supply colours and polygon corners,
 * in pixel coordinates whose y grows downwards.
 */
#include "engine/render/ProceduralTextures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include <glm/gtc/constants.hpp>

#include "engine/render/Font.h"

namespace qm {

// The key must spell out everything the painter depends on: two different pictures under one key
// would both show whichever was made first. The result is shared between callers, so changing a
// returned texture would change it wherever it is in use.
TexturePtr ProceduralTextures::cached(const std::string& key,
                                      const std::function<std::shared_ptr<Texture>()>& make) {
    // Holds a reference to each stored texture for the rest of the run, so nothing made here is
    // freed when its last user goes.
    static std::map<std::string, TexturePtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache.emplace(key, make()).first->second;
}

namespace {

// Hue is a fraction of a full turn, and taking off its floor wraps it, so 1.236 and 0.236 give the
// same colour.
glm::vec4 hsv(float h, float s, float v, float a = 1) {
    h = h - std::floor(h);
    // Three triangle waves a third of a turn apart give the pure hue. Hue 0 starts as (0, 4, 2),
    // lies (3, 1, 1) away from 3, and less 1 and clamped becomes (1, 0, 0), red.
    glm::vec3 k =
        glm::clamp(glm::abs(glm::mod(h * 6.0f + glm::vec3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
    // Saturation moves from white to the pure hue, then value darkens the result.
    return {v * glm::mix(glm::vec3(1), k, s), a};
}

// Corners alternate between the outer and inner radius, so five points give ten corners 36 degrees
// apart. Taking off a quarter turn puts the first tip straight up.
std::vector<glm::vec2> star(glm::vec2 c, int points, float outer, float inner, float turn = 0) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = turn + glm::pi<float>() * float(i) / float(points) - glm::half_pi<float>();
        float r = (i % 2) ? inner : outer;
        p.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// Starts at the top like star(), but with a single radius; a turn of pi stands a triangle on its
// tip.
std::vector<glm::vec2> regular(glm::vec2 c, int sides, float r, float turn = 0) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < sides; ++i) {
        float a = turn + glm::two_pi<float>() * float(i) / float(sides) - glm::half_pi<float>();
        p.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

}  // namespace

// Ten emblem families, varied further by the index so every creature has its own.
void ProceduralTextures::emblem(Texture& t, int index, glm::vec2 c, float r, glm::vec4 ink, glm::vec4 light) {
    // The second modulo keeps negative indices in range: -3 stays -3 after the first and becomes
    // 7, where a lone % would send it to the default case.
    int kind = ((index % 10) + 10) % 10;
    switch (kind) {
        case 0:  // flame
            t.polygon(star(c, 5, r, r * 0.45f), ink);
            t.circle(c, r * 0.35f, light);
            break;
        case 1:  // wave rings
            t.ring(c, r * 0.8f, r * 0.18f, ink);
            t.ring(c, r * 0.42f, r * 0.16f, ink);
            t.circle(c, r * 0.14f, light);
            break;
        case 2:  // leaf diamond
            t.polygon({c + glm::vec2(0, -r), c + glm::vec2(r * 0.55f, 0), c + glm::vec2(0, r),
                       c + glm::vec2(-r * 0.55f, 0)},
                      ink);
            // The vein reaches two pixels either side of the centre whatever the radius; rect
            // takes whole pixels, so the casts drop the fractions.
            t.rect(glm::ivec2(c) - glm::ivec2(2, int(r * 0.8f)), glm::ivec2(c) + glm::ivec2(2, int(r * 0.8f)),
                   light);
            break;
        case 3:  // bolt
            t.polygon({c + glm::vec2(r * 0.2f, -r), c + glm::vec2(-r * 0.5f, r * 0.1f),
                       c + glm::vec2(-r * 0.05f, r * 0.1f), c + glm::vec2(-r * 0.25f, r),
                       c + glm::vec2(r * 0.5f, -r * 0.15f), c + glm::vec2(r * 0.05f, -r * 0.15f)},
                      ink);
            break;
        case 4:  // shell hexagon
            t.polygon(regular(c, 6, r), ink);
            // The three hexagons nest by paint order: ink, light, then ink again, each smaller
            // than the one below it.
            t.polygon(regular(c, 6, r * 0.55f), light);
            t.polygon(regular(c, 6, r * 0.3f), ink);
            break;
        case 5:  // moon
            t.circle(c, r * 0.85f, ink);
            // The light disc sits up and to the right over the ink one, leaving a crescent at the
            // lower left.
            t.circle(c + glm::vec2(r * 0.35f, -r * 0.2f), r * 0.7f, light);
            break;
        case 6:  // crystal triangle
            t.polygon(regular(c, 3, r), ink);
            // The half turn makes the inner triangle point down inside the upright one.
            t.polygon(regular(c + glm::vec2(0, r * 0.15f), 3, r * 0.45f, glm::pi<float>()), light);
            break;
        case 7:  // sun
            t.polygon(star(c, 12, r, r * 0.7f), ink);
            t.circle(c, r * 0.5f, light);
            break;
        case 8:  // eye
            t.circle(c, r * 0.9f, ink);
            t.circle(c, r * 0.55f, light);
            t.circle(c, r * 0.25f, ink);
            break;
        default:  // cross
            t.rect(glm::ivec2(c) - glm::ivec2(int(r * 0.25f), int(r)),
                   glm::ivec2(c) + glm::ivec2(int(r * 0.25f), int(r)), ink);
            t.rect(glm::ivec2(c) - glm::ivec2(int(r), int(r * 0.25f)),
                   glm::ivec2(c) + glm::ivec2(int(r), int(r * 0.25f)), ink);
            t.circle(c, r * 0.2f, light);
            break;
    }
    // Small pips tell indices of the same family apart.
    for (int i = 0; i < index / 10 + 1; ++i)
        t.circle(c + glm::vec2(float(i - index / 20) * r * 0.3f, r * 1.2f), r * 0.07f, ink);
}

namespace {

// Without a default font this draws nothing, and the rest of the picture is still made and cached.
void text(Texture& t, const std::string& s, glm::vec2 pos, float size, glm::vec4 colour) {
    if (const Font* f = Font::defaultFont()) f->draw(t, s, pos, size, colour, TextAlign::Center);
}

}  // namespace

glm::vec4 ProceduralTextures::creatureColor(int index) {
    // Steps of the golden ratio's fraction scatter the hues: indices 0, 1, 2 and 3 land on 0,
    // 0.618, 0.236 and 0.854.
    return hsv(0.61803f * float(index), 0.6f, 0.9f);
}

TexturePtr ProceduralTextures::cardFace(int index, const std::string& name) {
    // The empty value selects the plain lower panel, and going through the other overload gives
    // both the same key for the same card.
    return cardFace(index, name, "");
}

TexturePtr ProceduralTextures::cardFace(int index, const std::string& name, const std::string& value) {
    // Capturing by reference works because cached() runs the lambda, if at all, before it returns.
    return cached("card/" + std::to_string(index) + "/" + name + "/" + value, [&] {
        const int w = 192, h = 268;
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.92f, 0.78f, 0.32f, 1));  // gold border
        glm::vec4 base = creatureColor(index);
        // Starts 8 pixels in from each side, so the uncovered rim of the first fill becomes the
        // border.
        t->verticalGradient({8, 8}, {w - 8, h - 8}, glm::mix(base, glm::vec4(1), 0.35f),
                            base * glm::vec4(0.55f, 0.55f, 0.55f, 1));
        t->rect({16, 30}, {w - 16, 170}, glm::mix(base, glm::vec4(1), 0.65f));  // art window
        t->frame({16, 30}, {w - 16, 170}, 3, glm::vec4(0.3f, 0.22f, 0.1f, 1));
        // At radius 46 the pips under the emblem lie at about y 98 + 55 = 153, inside the window
        // that ends at 170. A larger radius or lower centre could push them onto its frame.
        ProceduralTextures::emblem(*t, index, {w * 0.5f, 98}, 46, base * glm::vec4(0.45f, 0.45f, 0.45f, 1),
                                   glm::vec4(1, 1, 0.9f, 1));
        t->rect({16, 182}, {w - 16, 214}, glm::vec4(0.98f, 0.96f, 0.9f, 1));  // name banner
        if (!name.empty()) text(*t, name, {w * 0.5f, 184}, 26, glm::vec4(0.1f, 0.08f, 0.05f, 1));
        // With no value, three translucent bars fill the space where the text box would go.
        if (value.empty()) {
            for (int i = 0; i < 3; ++i)
                t->rect({26, 226 + i * 10}, {w - 26, 230 + i * 10}, glm::vec4(1, 1, 1, 0.5f));
        } else {
            t->rect({16, 220}, {w - 16, h - 14}, glm::vec4(0.98f, 0.96f, 0.9f, 0.85f));  // text box
            const glm::vec2 badge{w - 34.0f, 44};
            t->circle(badge, 27, glm::vec4(0.3f, 0.22f, 0.1f, 1));
            t->circle(badge, 23, glm::vec4(0.98f, 0.86f, 0.35f, 1));
            // Longer values shrink to fit the badge: "$12" has three characters and is drawn at
            // 26, "$125" at 20. The 14 pixels lift the text by about half its height, to centre
            // it.
            text(*t, value, badge - glm::vec2(0, 14), value.size() > 3 ? 20.0f : 26.0f,
                 glm::vec4(0.15f, 0.1f, 0.03f, 1));
        }
        // Comes last so that the grain covers the lettering and badge too.
        t->noise(0.04f, 3, std::uint32_t(index) + 11);
        return t;
    });
}

TexturePtr ProceduralTextures::cardBack() {
    return cached("cardback", [] {
        const int w = 192, h = 268;
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.15f, 0.12f, 0.35f, 1));
        t->frame({6, 6}, {w - 6, h - 6}, 6, glm::vec4(0.92f, 0.78f, 0.32f, 1));
        for (int i = 0; i < 5; ++i)
            t->ring({w * 0.5f, h * 0.5f}, 18.0f + 16.0f * float(i), 4, glm::vec4(0.45f, 0.35f, 0.8f, 1));
        // Painted after the rings, whose radii run 18, 34, 50, 66 and 82, so its tips at 30 lie
        // over the innermost.
        t->polygon(star({w * 0.5f, h * 0.5f}, 8, 30, 14), glm::vec4(0.92f, 0.78f, 0.32f, 1));
        return t;
    });
}

TexturePtr ProceduralTextures::cardboard() {
    return cached("cardboard", [] {
        const int w = 128, h = 128;
        // Kraft paper: light and matt, its flutes barely showing (strong lines read as wood grain).
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.8f, 0.64f, 0.44f, 1));
        // One pixel column in three is tinted, at 8 per cent opacity.
        for (int x = 0; x < w; x += 3) t->rect({x, 0}, {x + 1, h}, glm::vec4(0.62f, 0.48f, 0.3f, 0.08f));
        t->frame({0, 0}, {w, h}, 2, glm::vec4(0.5f, 0.36f, 0.2f, 0.3f));  // worn edges
        t->noise(0.05f, 10, 5);
        return t;
    });
}

TexturePtr ProceduralTextures::banknote(float dollars) {
    char label[32];
    // The printed label is also the key, so amounts that %g writes alike share one note; 5 gives
    // "$5" and 0.5 gives "$0.5".
    std::snprintf(label, sizeof label, "$%g", double(dollars));
    return cached(std::string("note/") + label, [&] {
        const int w = 256, h = 112;
        // A tenfold amount moves the hue on by 0.12: $1 has 0.3, $10 has 0.42 and $100 has 0.54.
        // The lower bound of 1 keeps zero and negative amounts out of the logarithm.
        float k = std::log10(std::max(1.0f, dollars));
        glm::vec4 c = hsv(0.3f + 0.12f * k, 0.45f, 0.8f);
        auto t = std::make_shared<Texture>(w, h, c);
        t->frame({4, 4}, {w - 4, h - 4}, 5, c * glm::vec4(0.6f, 0.6f, 0.6f, 1));
        t->ring({w * 0.5f, h * 0.5f}, 34, 6, c * glm::vec4(0.7f, 0.7f, 0.7f, 1));
        t->circle({w * 0.5f, h * 0.5f}, 26, glm::mix(c, glm::vec4(1), 0.5f));
        text(*t, label, {42, 12}, 30, glm::vec4(0.1f, 0.2f, 0.1f, 1));
        text(*t, label, {w - 42.0f, h - 44.0f}, 30, glm::vec4(0.1f, 0.2f, 0.1f, 1));
        t->noise(0.05f, 4, 7);
        return t;
    });
}

TexturePtr ProceduralTextures::coin(float dollars) {
    char label[32];
    // Rounded rather than cut to whole cents, so a float product just short of 25 still gives
    // "25".
    std::snprintf(label, sizeof label, "%d", int(std::lround(dollars * 100)));
    return cached(std::string("coin/") + label, [&] {
        const int s = 96;
        bool gold = dollars >= 1;
        glm::vec4 c = gold ? glm::vec4(0.9f, 0.75f, 0.3f, 1) : glm::vec4(0.78f, 0.78f, 0.8f, 1);
        auto t = std::make_shared<Texture>(s, s, c);
        t->ring({s * 0.5f, s * 0.5f}, s * 0.42f, 4, c * glm::vec4(0.7f, 0.7f, 0.7f, 1));
        text(*t, gold ? "$1" : label, {s * 0.5f, s * 0.5f - 18}, 34, c * glm::vec4(0.45f, 0.45f, 0.45f, 1));
        return t;
    });
}

TexturePtr ProceduralTextures::crosshair() {
    return cached("crosshair", [] {
        auto t = std::make_shared<Texture>(64, 64, glm::vec4(1, 1, 1, 0));
        t->ring({32, 32}, 22, 5, glm::vec4(0, 0, 0, 0.35f));  // dark halo keeps it visible on white walls
        // Thinner than the halo and painted after it; in the other order the dark ring would dull
        // the white one.
        t->ring({32, 32}, 22, 3, glm::vec4(1));
        t->circle({32, 32}, 4, glm::vec4(1));
        t->repeat = false;
        return t;
    });
}

TexturePtr ProceduralTextures::joystickRing() {
    return cached("joystickRing", [] {
        auto t = std::make_shared<Texture>(128, 128, glm::vec4(1, 1, 1, 0));
        t->circle({64, 64}, 62, glm::vec4(0, 0, 0, 0.18f));  // a faint base, so the ring reads as a pad
        // Wider than the white ring that follows, so a dark edge remains around it.
        t->ring({64, 64}, 60, 6, glm::vec4(0, 0, 0, 0.3f));
        t->ring({64, 64}, 59, 3, glm::vec4(1, 1, 1, 0.85f));
        t->repeat = false;
        return t;
    });
}

TexturePtr ProceduralTextures::joystickKnob() {
    return cached("joystickKnob", [] {
        auto t = std::make_shared<Texture>(64, 64, glm::vec4(1, 1, 1, 0));
        t->circle({32, 32}, 31, glm::vec4(0, 0, 0, 0.3f));
        t->circle({32, 32}, 28, glm::vec4(1, 1, 1, 0.8f));
        t->repeat = false;
        return t;
    });
}

TexturePtr ProceduralTextures::floorTiles() {
    return cached("floor", [] {
        const int s = 128;
        auto t = std::make_shared<Texture>(s, s, glm::vec4(0.85f, 0.84f, 0.8f, 1));
        // Two dark quarters on one diagonal make a two by two checker, which carries on unbroken
        // when the texture repeats.
        t->rect({0, 0}, {s / 2, s / 2}, glm::vec4(0.74f, 0.72f, 0.68f, 1));
        t->rect({s / 2, s / 2}, {s, s}, glm::vec4(0.74f, 0.72f, 0.68f, 1));
        t->frame({0, 0}, {s, s}, 1, glm::vec4(0.5f, 0.5f, 0.48f, 1));
        // The joints go on after the tiles, as the dark quarters would otherwise cover parts of
        // them.
        t->rect({s / 2, 0}, {s / 2 + 1, s}, glm::vec4(0.5f, 0.5f, 0.48f, 1));
        t->rect({0, s / 2}, {s, s / 2 + 1}, glm::vec4(0.5f, 0.5f, 0.48f, 1));
        t->noise(0.05f, 8, 3);
        return t;
    });
}

TexturePtr ProceduralTextures::woodPlanks() {
    return cached("wood", [] {
        const int s = 128;
        auto t = std::make_shared<Texture>(s, s, glm::vec4(0.62f, 0.44f, 0.27f, 1));
        for (int i = 0; i < 4; ++i) {
            // Gives the four planks shades of 0.9, 1.0, 1.1 and 0.9, so neighbours within the
            // texture differ.
            float shade = 0.9f + 0.1f * float((i * 7) % 3);
            t->rect({0, i * 32}, {s, i * 32 + 32}, glm::vec4(0.62f * shade, 0.44f * shade, 0.27f * shade, 1));
            // The first plank has a seam as well, which parts it from the last one of the same
            // shade when the texture repeats.
            t->rect({0, i * 32}, {s, i * 32 + 2}, glm::vec4(0.35f, 0.24f, 0.14f, 1));
        }
        t->noise(0.12f, 3, 9);
        return t;
    });
}

TexturePtr ProceduralTextures::plaster() {
    return cached("plaster", [] {
        // Pure white under the noise, leaving the wall's colour to the material.
        auto t = std::make_shared<Texture>(64, 64, glm::vec4(1));
        t->noise(0.06f, 5, 13);
        return t;
    });
}

}  // namespace qm
