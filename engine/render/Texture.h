#pragma once
// An RGBA8 image on the CPU with a few drawing operations, used to generate the game's art
// (card faces, wrappers, boxes, money, signs). Row 0 is the top of the image. The GPU backend
// uploads it on first use and again whenever `version()` changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace qm {

using Rgba8 = glm::u8vec4;

class Texture {
public:
    Texture(int width, int height, glm::vec4 fill = glm::vec4(1));
    // A decoded picture (a model's texture): `pixels` holds width x height, top row first.
    Texture(int width, int height, std::vector<Rgba8> pixels);
    // A texture `paint` draws the first time its pixels are wanted (the GPU's upload, a read, a
    // drawing operation), so a run that never draws it (headless) never pays for it.
    using Painter = std::function<void(Texture&)>;
    static std::shared_ptr<Texture> painted(int width, int height, glm::vec4 fill, Painter paint);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return paint(), version_; }
    const std::vector<Rgba8>& pixels() const { return paint(), pixels_; }
    Rgba8 pixel(int x, int y) const { return pixels()[size_t(y) * size_t(width_) + size_t(x)]; }
    // Still waiting for its painter: nothing has wanted its pixels yet.
    bool pending() const { return bool(painter_); }

    bool smooth = true;  // linear filtering with mipmaps; false for crisp pixel art
    bool repeat = true;  // wrap mode for tiled floors and walls

    // Drawing; coordinates in pixels, colours 0..1, alpha blended over what is there.
    void fill(glm::vec4 c);
    void rect(glm::ivec2 min, glm::ivec2 max, glm::vec4 c);  // max exclusive
    void frame(glm::ivec2 min, glm::ivec2 max, int thickness, glm::vec4 c);
    void circle(glm::vec2 centre, float radius, glm::vec4 c);  // anti-aliased edge
    void ring(glm::vec2 centre, float radius, float thickness, glm::vec4 c);
    // Convex or star-shaped polygon around its first-vertex fan, anti-aliased by supersampling.
    void polygon(const std::vector<glm::vec2>& points, glm::vec4 c);
    void verticalGradient(glm::ivec2 min, glm::ivec2 max, glm::vec4 top, glm::vec4 bottom);
    // `source` scaled into the rectangle (bilinear), blended over what is there: a card on a poster.
    void image(const Texture& source, glm::ivec2 min, glm::ivec2 max);
    // Darkens one pixel's colour by `factor` (0 black .. 1 unchanged): baked occlusion.
    void darken(int x, int y, float factor);
    // Multiplies each pixel by 1 +- amount of value noise with the given cell size (grain).
    void noise(float amount, float cell, std::uint32_t seed);
    // Single-pixel write; call markChanged() after a run of them so the GPU copy refreshes.
    void blend(int x, int y, glm::vec4 c, float coverage = 1);
    void markChanged() { ++version_; }

    // The same pixels as a UI sprite, for HUD images drawn from generated art.
    ui::SpritePtr toSprite(const std::string& name) const;

private:
    // Runs the painter once, on the pixels filled with their colour.
    void paint() const;

    int width_, height_;
    mutable std::vector<Rgba8> pixels_;
    mutable Painter painter_;
    glm::vec4 fill_{1};
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace qm
