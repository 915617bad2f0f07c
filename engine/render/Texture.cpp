/*
 * Paints small RGBA8 images on the CPU with alpha blending, and puts off the work for textures
 * made by painted(). Such a texture holds no pixels until something reads or draws on it; paint()
 * then fills the buffer and runs the stored painter once. Shapes work out a colour and a coverage
 * for each pixel and pass them to blend(), which drops whatever falls outside the image. blend()
 * leaves the version alone, so each shape marks the change once at its end, and a caller writing
 * single pixels must do so itself.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qm {

namespace {
// Atomic, so textures made on different threads still get distinct ids.
std::atomic<std::uint64_t> g_nextTextureId{1};

Rgba8 toRgba8(glm::vec4 c) {
    // The clamp keeps the cast in range and the added half rounds to nearest: 0.5 becomes 128, and
    // 1 becomes 255.5, cut to 255.
    c = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return Rgba8(c);
}

// Repeatable value in 0..1 for a lattice point. The arithmetic is unsigned, so overflow wraps, and
// the low 16 bits give the result.
float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Winding-number test, so star emblems (concave) fill correctly.
bool inside(const std::vector<glm::vec2>& poly, glm::vec2 p) {
    int wn = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        glm::vec2 a = poly[i], b = poly[(i + 1) % n];
        float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Counts edges passing to the right of p, +1 or -1 by direction. One end of each edge is
        // inclusive and the other strict, so a vertex shared by two edges is not counted twice and
        // horizontal edges count nothing.
        if (a.y <= p.y) {
            if (b.y > p.y && cross > 0) ++wn;
        } else if (b.y <= p.y && cross < 0) {
            --wn;
        }
    }
    return wn != 0;
}
}  // namespace

Texture::Texture(int width, int height, glm::vec4 fillColour)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(size_t(width_) * size_t(height_), toRgba8(fillColour)),
      id_(g_nextTextureId++) {
}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(std::move(pixels)),
      id_(g_nextTextureId++) {
    // A short buffer is padded with opaque white and a long one cut, so indexing by width and
    // height stays in bounds.
    pixels_.resize(size_t(width_) * size_t(height_), Rgba8(255));
}

std::shared_ptr<Texture> Texture::painted(int width, int height, glm::vec4 fill, Painter paint) {
    // Built at 1 x 1 so that the full buffer is not allocated before it is needed; the real size
    // is set at once, so width() and height() are right while the painter waits.
    auto t = std::make_shared<Texture>(1, 1, fill);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->pixels_.clear();
    t->fill_ = fill;
    t->painter_ = std::move(paint);
    return t;
}

void Texture::paint() const {
    if (!painter_) return;
    // The painter is taken out before it runs: its own drawing calls come back through paint() and
    // must find nothing pending, or they would recurse without end.
    Painter p = std::move(painter_);
    painter_ = nullptr;
    pixels_.assign(size_t(width_) * size_t(height_), toRgba8(fill_));
    p(const_cast<Texture&>(*this));  // drawn once, as if it had been drawn when made
}

void Texture::blend(int x, int y, glm::vec4 c, float coverage) {
    paint();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba8& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    glm::vec4 dst = glm::vec4(p) / 255.0f;
    // Colour moves towards c by a, while alpha accumulates: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    glm::vec4 out(glm::mix(glm::vec3(dst), glm::vec3(c), a), a + dst.a * (1 - a));
    p = toRgba8(out);
}

void Texture::fill(glm::vec4 c) {
    // A pending painter must run first, or it would later draw over this fill. Unlike the shapes,
    // fill replaces the pixels, alpha included.
    paint();
    std::fill(pixels_.begin(), pixels_.end(), toRgba8(c));
    markChanged();
}

void Texture::rect(glm::ivec2 lo, glm::ivec2 hi, glm::vec4 c) {
    lo = glm::max(lo, glm::ivec2(0));
    hi = glm::min(hi, glm::ivec2(width_, height_));
    for (int y = lo.y; y < hi.y; ++y)
        for (int x = lo.x; x < hi.x; ++x) blend(x, y, c);
    markChanged();
}

void Texture::frame(glm::ivec2 lo, glm::ivec2 hi, int t, glm::vec4 c) {
    rect(lo, {hi.x, lo.y + t}, c);
    rect({lo.x, hi.y - t}, hi, c);
    // The side strips stop short of the top and bottom ones, so a translucent colour is not
    // blended twice at the corners.
    rect({lo.x, lo.y + t}, {lo.x + t, hi.y - t}, c);
    rect({hi.x - t, lo.y + t}, {hi.x, hi.y - t}, c);
}

void Texture::circle(glm::vec2 o, float r, glm::vec4 c) {
    ring(o, r * 0.5f, r, c);
}

void Texture::ring(glm::vec2 o, float r, float t, glm::vec4 c) {
    // A ring of centre-line radius r and width t; a disc is the ring with t = 2r around r/2.
    float inner = r - t * 0.5f, outer = r + t * 0.5f;
    int x0 = int(std::floor(o.x - outer - 1)), x1 = int(std::ceil(o.x + outer + 1));
    int y0 = int(std::floor(o.y - outer - 1)), y1 = int(std::ceil(o.y + outer + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - o);
            // Coverage falls over one pixel across the edge: with outer = 10, a distance of 9.5
            // gives 1, 10 gives 0.5 and 10.5 gives 0.
            float cov = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
            // Skipped for a disc, whose inner radius is 0; the test would leave a faint spot at
            // its centre.
            if (inner > 0) cov = std::min(cov, std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
            if (cov > 0) blend(x, y, c, cov);
        }
    markChanged();
}

void Texture::polygon(const std::vector<glm::vec2>& pts, glm::vec4 c) {
    if (pts.size() < 3) return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (auto p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // Only the pixels of the texture are drawn; the stripes of a wrapper reach far past its sides.
    const int x0 = std::max(int(lo.x) - 1, 0), x1 = std::min(int(hi.x) + 1, width_ - 1);
    const int y0 = std::max(int(lo.y) - 1, 0), y1 = std::min(int(hi.y) + 1, height_ - 1);
    // Along a row of samples the winding number changes only where an edge crosses it: pixels
    // well clear of every crossing take the row's winding from the crossings to their right, the
    // others (within a pixel of an edge) are tested sample by sample as before.
    struct Crossing {
        float x;
        int wn;
    };
    std::vector<Crossing> rows[2];
    std::vector<int> rightOf[2];  // winding of the crossings from index i on
    for (int y = y0; y <= y1; ++y) {
        for (int r = 0; r < 2; ++r) {
            // Two sample rows per pixel, at y + 0.25 and y + 0.75, the same heights the
            // sample-by-sample test uses below.
            const float py = float(y) + 0.25f + 0.5f * float(r);
            rows[r].clear();
            for (size_t i = 0, n = pts.size(); i < n; ++i) {
                const glm::vec2 a = pts[i], b = pts[(i + 1) % n];
                // Same half-open rule as inside(). It also means b.y differs from a.y, so the
                // division is never by zero.
                if (a.y <= py && b.y > py)
                    rows[r].push_back({a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y), 1});
                else if (a.y > py && b.y <= py)
                    rows[r].push_back({a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y), -1});
            }
            std::sort(rows[r].begin(), rows[r].end(),
                      [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
            // One extra entry stays 0, for pixels with no crossing to their right.
            rightOf[r].assign(rows[r].size() + 1, 0);
            for (size_t i = rows[r].size(); i-- > 0;) rightOf[r][i] = rightOf[r][i + 1] + rows[r][i].wn;
        }
        for (int x = x0; x <= x1; ++x) {
            bool near = false;
            int hits = 0;
            for (int r = 0; r < 2 && !near; ++r) {
                auto it = std::lower_bound(rows[r].begin(), rows[r].end(), float(x) - 1.0f,
                                           [](const Crossing& p, float v) { return p.x < v; });
                // A crossing from x - 1 to x + 2 is too close to decide the pixel as a whole.
                if (it != rows[r].end() && it->x <= float(x) + 2.0f) near = true;
                // Both samples of the row share this winding, hence 2. With crossings at 10 (+1)
                // and 20 (-1), pixel 14 sees only the -1 and counts as inside; pixel 5 sees both,
                // sums to 0 and is outside.
                hits += rightOf[r][size_t(it - rows[r].begin())] != 0 ? 2 : 0;
            }
            if (near) {
                hits = 0;
                for (int s = 0; s < 4; ++s)
                    hits += inside(pts, {float(x) + 0.25f + 0.5f * float(s % 2),
                                         float(y) + 0.25f + 0.5f * float(s / 2)});
            }
            // Each pixel is blended once with its quarters covered, so overlapping parts of the
            // polygon do not darken a translucent colour.
            if (hits) blend(x, y, c, float(hits) / 4.0f);
        }
    }
    markChanged();
}

void Texture::verticalGradient(glm::ivec2 lo, glm::ivec2 hi, glm::vec4 top, glm::vec4 bottom) {
    lo = glm::max(lo, glm::ivec2(0));
    hi = glm::min(hi, glm::ivec2(width_, height_));
    for (int y = lo.y; y < hi.y; ++y) {
        // The last row reaches the bottom colour exactly: four rows give 0, 1/3, 2/3, 1. A single
        // row takes the top colour, avoiding 0 / 0. The span is that of the clipped rectangle.
        float t = hi.y - lo.y > 1 ? float(y - lo.y) / float(hi.y - lo.y - 1) : 0;
        glm::vec4 c = glm::mix(top, bottom, t);
        for (int x = lo.x; x < hi.x; ++x) blend(x, y, c);
    }
    markChanged();
}

void Texture::image(const Texture& src, glm::ivec2 lo, glm::ivec2 hi) {
    // Taken before clipping, so a picture hanging over the edge keeps its scale.
    const glm::ivec2 size = hi - lo;
    if (size.x <= 0 || size.y <= 0) return;
    for (int y = std::max(lo.y, 0); y < std::min(hi.y, height_); ++y)
        for (int x = std::max(lo.x, 0); x < std::min(hi.x, width_); ++x) {
            // The source pixel under this one's centre, between its four neighbours.
            const float sx = (float(x - lo.x) + 0.5f) * float(src.width_) / float(size.x) - 0.5f;
            const float sy = (float(y - lo.y) + 0.5f) * float(src.height_) / float(size.y) - 0.5f;
            const int x0 = std::clamp(int(std::floor(sx)), 0, src.width_ - 1),
                      x1 = std::min(x0 + 1, src.width_ - 1);
            const int y0 = std::clamp(int(std::floor(sy)), 0, src.height_ - 1),
                      y1 = std::min(y0 + 1, src.height_ - 1);
            // Clamped so the border pixels repeat outwards: 2 source pixels over 4 give sx = -0.25
            // at x = 0, which is pure pixel 0, and 0.25 at x = 1, a quarter of the way to pixel 1.
            const float tx = std::clamp(sx - float(x0), 0.0f, 1.0f),
                        ty = std::clamp(sy - float(y0), 0.0f, 1.0f);
            const glm::vec4 c =
                glm::mix(glm::mix(glm::vec4(src.pixel(x0, y0)), glm::vec4(src.pixel(x1, y0)), tx),
                         glm::mix(glm::vec4(src.pixel(x0, y1)), glm::vec4(src.pixel(x1, y1)), tx), ty);
            blend(x, y, c / 255.0f);
        }
    markChanged();
}

void Texture::darken(int x, int y, float factor) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba8& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    p = Rgba8(glm::u8vec3(glm::clamp(glm::vec3(p) * factor, 0.0f, 255.0f)), p.a);
}

void Texture::noise(float amount, float cell, std::uint32_t seed) {
    paint();
    // At least one pixel, which also keeps the divisions below from zero.
    cell = std::max(cell, 1.0f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float fx = float(x) / cell, fy = float(y) / cell;
            int ix = int(fx), iy = int(fy);
            float tx = fx - float(ix), ty = fy - float(iy);
            // Smoothstep flattens the blend at the lattice points, so cell borders do not show as
            // creases.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            float n = glm::mix(glm::mix(hash(ix, iy, seed), hash(ix + 1, iy, seed), tx),
                               glm::mix(hash(ix, iy + 1, seed), hash(ix + 1, iy + 1, seed), tx), ty);
            // An amount of 0.1 scales by 0.9 to 1.1, and n = 0.5 leaves the pixel as it was. Alpha
            // is kept.
            float k = 1 + amount * (n * 2 - 1);
            Rgba8& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            glm::vec3 rgb = glm::clamp(glm::vec3(p) * k, 0.0f, 255.0f);
            p = Rgba8(glm::u8vec3(rgb), p.a);
        }
    markChanged();
}

ui::SpritePtr Texture::toSprite(const std::string& name) const {
    std::vector<std::uint8_t> rgba;
    // The pixels() call runs a pending painter, so it must come before the loop reads pixels_
    // directly. The sprite gets a copy that later drawing does not reach.
    rgba.reserve(pixels().size() * 4);
    for (Rgba8 p : pixels_) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    return std::make_shared<ui::Sprite>(name, width_, height_, std::move(rgba));
}

}  // namespace qm
