#pragma once
// A TrueType font baked into a glyph atlas on the CPU (stb_truetype), with text layout. World
// texts and generated textures (banknote values, signs) use it; the atlas is a Texture the GPU
// backend uploads like any other.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace qm {

enum class TextAlign { Left, Center, Right };

// One laid-out glyph: a rectangle in em units (1 = the line height; y up, the first line's
// baseline at 0) and its place in the atlas (uv, row 0 at the top).
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    glm::vec2 min{0}, max{0};  // bounds of the ink, em units
    int lines = 0;
};

class Font {
public:
    // The DejaVu Sans of fonts-dejavu-core, baked once; null (and one warning) when the file is
    // missing, in which case world texts are not drawn.
    static const Font* defaultFont();
    static std::unique_ptr<Font> load(const std::string& ttfPath, float pixelHeight = 48);

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    float pixelHeight() const { return pixelHeight_; }
    bool hasGlyph(char32_t c) const;

    // Lays out UTF-8 text; '\n' starts a line, each line aligned on x = 0 by `align`. Characters
    // the font lacks are drawn as '?'.
    TextLayout layout(std::string_view utf8, TextAlign align = TextAlign::Left) const;
    // Draws text into a texture: `pixelSize` is the line height in pixels, `pos` the top-left
    // (left alignment), top-centre or top-right corner of the first line.
    void draw(Texture& target, std::string_view utf8, glm::vec2 pos, float pixelSize, glm::vec4 colour,
              TextAlign align = TextAlign::Left) const;

    ~Font();

private:
    Font() = default;
    struct Baked;
    std::unique_ptr<Baked> baked_;
    std::shared_ptr<Texture> atlas_;
    std::vector<std::uint8_t> coverage_;  // the atlas' alpha, for drawing into textures
    float pixelHeight_ = 48;
    float ascent_ = 0;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string decodeUtf8(std::string_view s);

}  // namespace qm
