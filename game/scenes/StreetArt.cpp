/*
 * Paints the street's textures pixel by pixel in code, with no image files. A small integer hash
 * drives everything random; value noise is built on it, layered noise on that, and the grain and
 * clouds on the layers. Each painter lays its picture back to front, so the order of its calls
 * decides what covers what. Seeds are fixed numbers, so a texture comes out the same on every run.
 * The public functions at the end keep the finished textures in function-local statics: the first
 * call pays for the painting and later calls hand back the same texture.
 */
#include "game/scenes/StreetArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {

using glm::ivec2;
using glm::vec4;

// Mixes two coordinates and a seed into a repeatable value from 0 to 1, both ends included. The
// arithmetic is unsigned, so overflow wraps and negative coordinates are fine. Callers often pass
// an item's index as x and a small constant as y, to draw several unrelated values for one item.
float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^ seed * 83492791u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h = (h ^ (h >> 13)) * 3266489917u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise whose lattice wraps every `period` cells, so a texture made of it tiles seamlessly.
float tiledNoise(float x, float y, int period, std::uint32_t seed) {
    // floor rather than a plain cast, which would round negative coordinates towards zero and
    // break the lattice there.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    float tx = x - float(ix), ty = y - float(iy);
    // Smoothstep easing flattens the blend at each lattice point, so no creases show along the
    // cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int cx, int cy) {
        // The double modulo brings negative cells into range too: with a period of 4, cell -1
        // becomes 3 and cell 4 becomes 0, so the right edge blends into the left one.
        return hash01(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), tx),
                    glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx), ty);
}

// Octaves of tiledNoise over a square texture of `size` pixels, the coarsest `cells` across.
float fbm(int px, int py, int size, int cells, int octaves, std::uint32_t seed) {
    // Cells double with each octave while the strength halves. The cell count is also passed as
    // the wrapping period, so every octave closes exactly at `size`. Starting from 4 cells, five
    // octaves use 4, 8, 16, 32 and 64 cells with weights that sum to 1.9375; dividing by that sum
    // keeps the result within 0 to 1.
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
        const float k = float(cells) / float(size);
        sum += amp * tiledNoise(float(px) * k, float(py) * k, cells, seed + std::uint32_t(o));
        weight += amp;
    }
    return sum / weight;
}

// Scales brightness only. Alpha is kept, and the clamp lets callers pass factors above 1 for
// highlights.
vec4 shade(vec4 c, float k) {
    return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a};
}

// Grain that tiles: each pixel darkened or lightened by up to `amount`.
void grain(Texture& t, float amount, int cells, std::uint32_t seed) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Noise is moved to -1 to 1, where the sign picks white or black and the size sets the
            // opacity. The width sets the scale on both axes, which keeps the cells square: 16
            // cells over the 128-pixel kerb are 8 pixels each way.
            const float n = fbm(x, y, t.width(), cells, 2, seed) * 2 - 1;
            t.blend(x, y, n > 0 ? vec4(1, 1, 1, 1) : vec4(0, 0, 0, 1), std::abs(n) * amount);
        }
    t.markChanged();
}

// Brick courses over a rectangle: staggered bricks of a few tones, mortar lines between.
void bricks(Texture& t, ivec2 min, ivec2 max, vec4 brick, vec4 mortar, std::uint32_t seed) {
    // The pitch of a brick including its mortar. Each brick is drawn one pixel short of it both
    // ways, so the mortar laid down first shows through as the joints.
    constexpr int kCourse = 6, kLength = 20;
    t.rect(min, max, mortar);
    for (int row = 0, y = min.y; y < max.y; ++row, y += kCourse) {
        // Odd courses start half a brick to the left of the area; the clamps below trim the bricks
        // that stick out at either side.
        const int offset = (row % 2) * (kLength / 2);
        for (int x = min.x - offset; x < max.x; x += kLength) {
            const float tone = 0.85f + 0.3f * hash01(x, row, seed);
            t.rect({std::max(x, min.x), y},
                   {std::min(x + kLength - 1, max.x), std::min(y + kCourse - 1, max.y)}, shade(brick, tone));
        }
    }
}

// The diagonal sheen of daylight on glass: two bands across a pane, kept inside it.
void sheen(Texture& t, ivec2 min, ivec2 max, float alpha) {
    const float w = float(max.x - min.x);
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x) {
            // Position along a slanted axis, in pane widths. Each row down shifts the bands half a
            // pixel left, and dividing by the width scales them with the pane: on a 256-pixel pane
            // the first band covers roughly x = 51 to 82 in the top row.
            const float s = (float(x - min.x) + 0.5f * float(y - min.y)) / w;
            if ((s > 0.2f && s < 0.32f) || (s > 0.62f && s < 0.7f)) t.blend(x, y, vec4(1), alpha);
        }
    t.markChanged();
}

TexturePtr makePaving() {
    constexpr int kSize = 256, kSlab = 64;
    return Texture::painted(kSize, kSize, vec4(0.32f, 0.31f, 0.3f, 1), [=](Texture& t) {
        for (int row = 0; row < kSize / kSlab; ++row)
            for (int col = -1; col < kSize / kSlab; ++col) {
                const int x = col * kSlab + (row % 2) * (kSlab / 2), y = row * kSlab;
                // Column -1 borrows the tone of the last column because they are the same slab. In
                // odd rows column 3 starts at x = 224, so its right half comes back at the left
                // edge and must match there.
                const float tone = 0.56f + 0.12f * hash01(col < 0 ? kSize / kSlab - 1 : col, row, 7);
                const vec4 c(tone, tone * 0.98f, tone * 0.94f, 1);
                // A slab of the last column wraps round to the first.
                for (int part : {0, kSize})
                    t.rect({std::max(x - part + 1, 0), y + 1},
                           {std::min(x - part + kSlab - 1, kSize), y + kSlab - 1}, c);
            }
        // Grain goes on after the slabs so that it covers slabs and joints alike; the stains then
        // lie on top of it.
        grain(t, 0.12f, 32, 11);
        for (int i = 0; i < 14; ++i)  // old chewing gum and stains
            t.circle({hash01(i, 1, 5) * kSize, hash01(i, 2, 5) * kSize}, 1.5f + 3 * hash01(i, 3, 5),
                     vec4(0.2f, 0.2f, 0.2f, 0.25f));
    });
}

TexturePtr makeKerb() {
    return Texture::painted(128, 32, vec4(0.72f, 0.71f, 0.69f, 1), [=](Texture& t) {
        grain(t, 0.1f, 16, 21);
        for (int i = 0; i < 160; ++i)  // granite speckle
            t.blend(int(hash01(i, 0, 23) * 128), int(hash01(i, 1, 23) * 32),
                    hash01(i, 2, 23) > 0.5f ? vec4(0.2f, 0.2f, 0.22f, 1) : vec4(0.95f, 0.95f, 0.95f, 1),
                    0.6f);
        // One joint is enough, at the left edge only: the next repeat of the tile supplies the one
        // at the right.
        t.rect({0, 0}, {2, 32}, vec4(0.3f, 0.3f, 0.3f, 1));  // the joint to the next stone
        t.markChanged();
    });
}

TexturePtr makeRoad() {
    constexpr int kSize = 256;
    // Rows run across the road: 7.5 m over kSize rows.
    auto row = [](float metres) { return int(metres / 7.5f * float(kSize)); };
    return Texture::painted(kSize, kSize, vec4(0.24f, 0.24f, 0.26f, 1), [=](Texture& t) {
        grain(t, 0.18f, 16, 31);
        for (int i = 0; i < 900; ++i)  // chippings
            t.blend(int(hash01(i, 0, 33) * kSize), int(hash01(i, 1, 33) * kSize),
                    hash01(i, 2, 33) > 0.4f ? vec4(0.45f, 0.45f, 0.46f, 1) : vec4(0.1f, 0.1f, 0.1f, 1), 0.7f);
        t.markChanged();
        // Tyres wear the lanes a shade lighter.
        for (float lane : {2.05f, 5.45f})
            for (float wheel : {-0.8f, 0.8f})
                t.rect({0, row(lane + wheel - 0.25f)}, {kSize, row(lane + wheel + 0.25f)},
                       vec4(1, 1, 1, 0.05f));
        // Distances are metres from one edge of a 7.5 m road, and the markings mirror about the
        // middle at 3.75 m.
        const vec4 gutter(0.45f, 0.44f, 0.42f, 1), paint(0.92f, 0.92f, 0.88f, 1);
        t.rect({0, 0}, {kSize, row(0.3f)}, gutter);
        t.rect({0, kSize - row(0.3f)}, {kSize, kSize}, gutter);
        // Both edge lines come out four rows thick after truncation (15 to 19 and 236 to 240). The
        // centre line adds a fixed 4 to its first row, 125, to match, since converting its far
        // edge at 3.81 m would give 130 and a fifth row.
        for (float edge : {0.45f, 7.05f - 0.12f}) t.rect({0, row(edge)}, {kSize, row(edge + 0.12f)}, paint);
        // The dashed centre line: 3 m of paint, 3 m of gap.
        t.rect({kSize / 8, row(3.69f)}, {kSize / 8 + kSize / 2, row(3.69f) + 4}, paint);
    });
}

// Colours for one kind of wall. `mortar` is used only when `rendered` is false.
struct WallLook {
    vec4 brick, mortar;
    bool rendered;  // smooth painted render instead of bricks
    vec4 curtain;
};

WallLook lookOf(StreetArt::Wall wall) {
    switch (wall) {
        case StreetArt::Wall::RedBrick:
            return {{0.6f, 0.3f, 0.22f, 1}, {0.72f, 0.68f, 0.62f, 1}, false, {0.75f, 0.68f, 0.5f, 1}};
        case StreetArt::Wall::BuffBrick:
            return {{0.78f, 0.66f, 0.46f, 1}, {0.66f, 0.62f, 0.56f, 1}, false, {0.55f, 0.25f, 0.25f, 1}};
        default:
            return {{0.9f, 0.87f, 0.8f, 1}, {0.9f, 0.87f, 0.8f, 1}, true, {0.3f, 0.4f, 0.55f, 1}};
    }
}

TexturePtr makeBay(StreetArt::Wall wall) {
    constexpr int kSize = 256;
    const WallLook look = lookOf(wall);
    return Texture::painted(kSize, kSize, look.brick, [=](Texture& t) {
        // Render needs only grain, because the texture is already filled with the wall colour. The
        // wall's number goes into the seed so the two brick walls don't share one pattern of
        // tones.
        if (look.rendered)
            grain(t, 0.06f, 8, 41);
        else
            bricks(t, {0, 0}, {kSize, kSize}, look.brick, look.mortar, 43 + std::uint32_t(wall));
        const vec4 stone(0.86f, 0.83f, 0.76f, 1), frame(0.95f, 0.95f, 0.93f, 1);
        t.rect({0, kSize - 8}, {kSize, kSize}, shade(stone, 0.95f));  // the band at the storey's floor
        // Row 0 is the top of the bay. The tile covers 2.5 m by 3 m, so its pixels aren't square
        // on the wall: this opening of 110 by 137 pixels is about 1.07 m wide and 1.6 m high.
        const ivec2 lo{73, 47}, hi{183, 184};                         // the window opening
        t.rect({lo.x - 8, lo.y - 10}, {hi.x + 8, lo.y}, stone);       // lintel
        t.rect({lo.x - 10, hi.y}, {hi.x + 10, hi.y + 8}, stone);      // sill
        t.rect({lo.x - 10, hi.y + 8}, {hi.x + 10, hi.y + 11}, vec4(0, 0, 0, 0.3f));
        // The whole opening is filled with frame colour and the glass set 6 pixels inside it.
        // Curtains, sheen, rail and bar follow in that order, so the sheen crosses the curtains
        // but not the woodwork.
        t.rect(lo, hi, frame);
        const ivec2 glassLo = lo + 6, glassHi = hi - 6;
        t.verticalGradient(glassLo, glassHi, vec4(0.33f, 0.42f, 0.5f, 1), vec4(0.12f, 0.15f, 0.2f, 1));
        t.rect(glassLo, {glassLo.x + 16, glassHi.y}, look.curtain);
        t.rect({glassHi.x - 16, glassLo.y}, glassHi, look.curtain);
        sheen(t, glassLo, glassHi, 0.12f);
        const int rail = (lo.y + hi.y) / 2;
        t.rect({lo.x, rail - 3}, {hi.x, rail + 3}, frame);  // the sashes meet
        const int mid = (lo.x + hi.x) / 2;
        t.rect({mid - 2, lo.y}, {mid + 2, hi.y}, frame);  // glazing bars
    });
}

// Goods behind a shop window: what each trade puts on its shelves.
void display(Texture& t, StreetArt::Trade trade) {
    const int w = t.width(), h = t.height();
    auto hue = [](int i, std::uint32_t seed) {
        const glm::vec3 palette[] = {{0.75f, 0.2f, 0.18f}, {0.2f, 0.45f, 0.7f}, {0.85f, 0.7f, 0.2f},
                                     {0.25f, 0.55f, 0.3f}, {0.6f, 0.3f, 0.6f},  {0.9f, 0.9f, 0.85f}};
        // Scaling by 5.99 instead of 6 keeps the index at 5 or below even when the hash returns
        // exactly 1.
        return vec4(palette[int(hash01(i, 0, seed) * 5.99f)], 1);
    };
    const vec4 wood(0.42f, 0.28f, 0.16f, 1);
    switch (trade) {
        case StreetArt::Trade::Books:
            // At a height of 160 the shelves sit at 53, 106 and 148. Books are at most 40 tall, so
            // they stay clear of the shelf above. The shelf's height enters the hashes to give
            // each row different books.
            for (int shelf : {h / 3, 2 * h / 3, h - 12}) {
                t.rect({0, shelf}, {w, shelf + 4}, wood);
                // The step is the width of the book just drawn plus a one-pixel gap, so x advances
                // in the body.
                for (int x = 4, i = 0; x < w - 8; ++i) {
                    const int spine = 5 + int(hash01(i, shelf, 3) * 6),
                              tall = 26 + int(hash01(i, shelf, 4) * 14);
                    t.rect({x, shelf - tall}, {x + spine, shelf}, shade(hue(i + shelf, 5), 0.8f));
                    x += spine + 1;
                }
            }
            break;
        case StreetArt::Trade::Bakery:
            for (int shelf : {h / 2, h - 14}) {
                t.rect({0, shelf}, {w, shelf + 5}, wood);
                for (int x = 18, i = 0; x < w - 10; x += 30, ++i) {
                    const vec4 crust = shade(vec4(0.78f, 0.52f, 0.25f, 1), 0.8f + 0.3f * hash01(i, shelf, 6));
                    t.circle({float(x), float(shelf - 9)}, 12, crust);
                    t.circle({float(x - 3), float(shelf - 13)}, 5, shade(crust, 1.25f));
                }
            }
            break;
        case StreetArt::Trade::Flowers:
            for (int x = 14, i = 0; x < w; x += 34, ++i) {
                t.rect({x - 12, h - 40}, {x + 12, h - 4}, vec4(0.2f, 0.3f, 0.22f, 1));  // bucket
                for (int k = 0; k < 7; ++k) {
                    const glm::vec2 c(float(x) + (hash01(i, k, 7) - 0.5f) * 30,
                                      float(h - 48) - hash01(i, k, 8) * 50);
                    t.circle(c, 6, vec4(0.2f, 0.45f, 0.2f, 1));
                    // The bloom sits 3 pixels above its green disc and is smaller, which leaves a
                    // rim of leaf showing. Seven blooms a bucket and `i * 7 + k` give every bloom
                    // its own colour index.
                    t.circle(c + glm::vec2(0, -3), 4.5f, hue(i * 7 + k, 9));
                }
            }
            break;
        case StreetArt::Trade::Cafe:
            t.rect({0, h / 2 + 10}, {w, h / 2 + 40}, wood);  // the counter at the back
            for (int x = 40; x < w; x += 80) {
                t.circle({float(x), 22}, 9, vec4(1, 0.85f, 0.5f, 1));  // hanging lamps
                t.rect({x - 1, 0}, {x + 1, 14}, vec4(0.1f, 0.1f, 0.1f, 1));
                t.rect({x - 24, h - 38}, {x + 24, h - 32}, vec4(0.15f, 0.1f, 0.08f, 1));  // table
                t.rect({x - 3, h - 32}, {x + 3, h - 4}, vec4(0.15f, 0.1f, 0.08f, 1));
            }
            break;
        case StreetArt::Trade::Toys:
            for (int shelf : {h / 2, h - 12}) {
                t.rect({0, shelf}, {w, shelf + 4}, vec4(0.9f, 0.9f, 0.9f, 1));
                for (int x = 10, i = 0; x < w - 10; x += 26, ++i) {
                    if (i % 2)
                        t.circle({float(x), float(shelf - 10)}, 10, hue(i + shelf, 11));
                    else
                        t.rect({x - 10, shelf - 22}, {x + 10, shelf}, hue(i + shelf, 12));
                }
            }
            break;
        // A trade added to the enum without a case of its own gets this display.
        default:  // hardware: paint tins and tools on pegboard
            t.rect({0, 0}, {w, h}, vec4(0.55f, 0.45f, 0.32f, 0.5f));
            for (int x = 12, i = 0; x < w - 10; x += 22, ++i) {
                t.rect({x - 7, h - 30}, {x + 7, h - 8}, hue(i, 13));           // tins
                t.rect({x - 1, 20}, {x + 2, 56}, vec4(0.5f, 0.5f, 0.52f, 1));  // a hanging tool
                t.rect({x - 5, 16}, {x + 6, 24}, vec4(0.7f, 0.15f, 0.1f, 1));
            }
            break;
    }
}

TexturePtr makeShopWindow(StreetArt::Trade trade) {
    constexpr int kW = 256, kH = 160;
    const bool cafe = trade == StreetArt::Trade::Cafe;
    return Texture::painted(kW, kH, vec4(1), [=](Texture& t) {
        // A lit room behind the glass, brighter under its ceiling lights.
        t.verticalGradient({0, 0}, {kW, kH},
                           cafe ? vec4(0.62f, 0.48f, 0.32f, 1) : vec4(0.58f, 0.55f, 0.5f, 1),
                           cafe ? vec4(0.3f, 0.22f, 0.15f, 1) : vec4(0.28f, 0.26f, 0.24f, 1));
        // The goods must come after the room and before the ledge and the glass tint: the ledge
        // covers the bottom 4 rows, where buckets and table legs end, and the translucent gradient
        // then dims the goods as glass would.
        display(t, trade);
        t.rect({0, kH - 4}, {kW, kH}, vec4(0.15f, 0.15f, 0.15f, 1));  // the display ledge
        t.verticalGradient({0, 0}, {kW, kH}, vec4(0.55f, 0.65f, 0.75f, 0.28f),
                           vec4(0.2f, 0.25f, 0.3f, 0.12f));
        sheen(t, {0, 0}, {kW, kH}, 0.14f);
        // The picture fills one window and doesn't tile, so its opposite edges shouldn't blend
        // into each other.
        t.repeat = false;
    });
}

TexturePtr makeShopDoor() {
    return Texture::painted(64, 128, vec4(0.9f, 0.9f, 0.88f, 1), [=](Texture& t) {
        t.frame({0, 0}, {64, 128}, 2, vec4(0.6f, 0.6f, 0.58f, 1));
        t.verticalGradient({9, 9}, {55, 70}, vec4(0.4f, 0.48f, 0.55f, 1), vec4(0.16f, 0.18f, 0.22f, 1));
        sheen(t, {9, 9}, {55, 70}, 0.12f);
        t.frame({9, 80}, {55, 118}, 2, vec4(0.65f, 0.65f, 0.63f, 1));  // the lower panel
        t.rect({48, 72}, {53, 78}, vec4(0.3f, 0.28f, 0.25f, 1));       // handle
        t.repeat = false;
    });
}

TexturePtr makeAwning() {
    // Eight stripes fill the 64 pixels exactly, and their even count keeps light and dark
    // alternating across a repeat.
    return Texture::painted(64, 16, vec4(1), [=](Texture& t) {
        for (int i = 0; i < 8; ++i)
            t.rect({i * 8, 0}, {i * 8 + 8, 16},
                   i % 2 ? vec4(0.6f, 0.6f, 0.6f, 1) : vec4(0.97f, 0.97f, 0.95f, 1));
    });
}

TexturePtr makeClouds() {
    constexpr int kSize = 256;
    // The clear background is white, not black, so that blending towards it doesn't darken the
    // clouds' edges.
    return Texture::painted(kSize, kSize, vec4(1, 1, 1, 0), [=](Texture& t) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float f = fbm(x, y, kSize, 4, 5, 51);
                // Noise up to 0.5 stays clear sky and cover is full from 0.72. Halfway, at 0.61,
                // cover is 0.5 and the blend opacity 0.46.
                const float cover = glm::smoothstep(0.5f, 0.72f, f);
                if (cover <= 0) continue;
                // Denser cloud is thicker, greyer underneath.
                const float body = 1.0f - 0.22f * glm::smoothstep(0.62f, 0.85f, f);
                t.blend(x, y, vec4(body, body, std::min(1.0f, body * 1.02f), 1), cover * 0.92f);
            }
        t.markChanged();
    });
}

}  // namespace

TexturePtr StreetArt::paving() {
    // Callers share this one texture, so a change to it would show on every surface using it.
    // Settings for a single surface, such as the tiling scale, belong on its material.
    static const TexturePtr t = makePaving();
    return t;
}

TexturePtr StreetArt::kerb() {
    static const TexturePtr t = makeKerb();
    return t;
}

TexturePtr StreetArt::road() {
    static const TexturePtr t = makeRoad();
    return t;
}

TexturePtr StreetArt::bay(Wall wall) {
    // The first call paints every wall, whichever is asked for. `Count` sizes the array, so it
    // must stay the last enumerator and is not itself a valid argument.
    static const std::array<TexturePtr, size_t(Wall::Count)> ts = [] {
        std::array<TexturePtr, size_t(Wall::Count)> a;
        for (size_t i = 0; i < a.size(); ++i) a[i] = makeBay(Wall(i));
        return a;
    }();
    return ts[size_t(wall)];
}

TexturePtr StreetArt::shopWindow(Trade trade) {
    // Built like the bays: the first request paints the windows of all the trades, and later ones
    // only index the array.
    static const std::array<TexturePtr, size_t(Trade::Count)> ts = [] {
        std::array<TexturePtr, size_t(Trade::Count)> a;
        for (size_t i = 0; i < a.size(); ++i) a[i] = makeShopWindow(Trade(i));
        return a;
    }();
    return ts[size_t(trade)];
}

TexturePtr StreetArt::shopDoor() {
    static const TexturePtr t = makeShopDoor();
    return t;
}

TexturePtr StreetArt::awning() {
    static const TexturePtr t = makeAwning();
    return t;
}

TexturePtr StreetArt::clouds() {
    static const TexturePtr t = makeClouds();
    return t;
}

}  // namespace qm
