/*
 * Bakes a fixed set of characters from a TrueType file into a coverage bitmap, then lays out and
 * draws text from it. Loading fills the glyph table, the coverage bytes and a white texture with
 * that coverage as alpha; the font file's bytes are dropped afterwards. Layout works in em units
 * with y up, and drawing turns its quads into target pixels with y down, sampling the coverage
 * bytes rather than the texture.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace qm {

namespace {
// Baking, quad lookup and drawing all index the atlas with this size, so they must agree on it.
constexpr int kAtlasW = 1024, kAtlasH = 512;
// Printable ASCII, Latin-1, the euro sign and a few typographic marks.
struct Range {
    int first, count;
};
// First code point and count: {32, 95} covers 32 to 126. '?' must stay in here, as layout falls
// back to it without a further check.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 2},
                             {0x201C, 2}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};

const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
}  // namespace

struct Font::Baked {
    std::map<char32_t, stbtt_packedchar> glyphs;
};

// Defined here because unique_ptr can delete a Baked only where the type is complete.
Font::~Font() = default;

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; a stray continuation byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, leaving 2; the next
        // two bytes make it 0x82, then 0x20AC, the euro sign.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? size_t(len) : 1;
    }
    return out;
}

const Font* Font::defaultFont() {
    // The static runs its initialiser once, so a failed search is remembered too and the warning
    // is not repeated. The static keeps ownership of the font.
    static std::unique_ptr<Font> font = [] {
        for (const char* p : kFontPaths)
            if (auto f = load(p)) return f;
        Log::warning("render",
                     "no DejaVu Sans font found (install fonts-dejavu-core): world texts are not drawn");
        return std::unique_ptr<Font>();
    }();
    return font.get();
}

std::unique_ptr<Font> Font::load(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return nullptr;

    std::unique_ptr<Font> f(new Font());
    f->pixelHeight_ = pixelHeight;
    f->baked_ = std::make_unique<Baked>();
    f->coverage_.assign(size_t(kAtlasW) * kAtlasH, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, f->coverage_.data(), kAtlasW, kAtlasH, 0, 1, nullptr)) return nullptr;
    for (const Range& r : kRanges) {
        std::vector<stbtt_packedchar> chars(size_t(r.count));
        if (!stbtt_PackFontRange(&pc, ttf.data(), 0, pixelHeight, r.first, r.count, chars.data())) {
            // The packing context holds its own allocations, so this exit has to end it as well.
            stbtt_PackEnd(&pc);
            Log::warning("render", "font atlas too small for " + path);
            return nullptr;
        }
        for (int i = 0; i < r.count; ++i) f->baked_->glyphs[char32_t(r.first + i)] = chars[size_t(i)];
    }
    stbtt_PackEnd(&pc);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font metrics come in unscaled font units; this brings the ascent to baked pixels.
    f->ascent_ = float(ascent) * stbtt_ScaleForPixelHeight(&info, pixelHeight);

    auto atlas = std::make_shared<Texture>(kAtlasW, kAtlasH, glm::vec4(1, 1, 1, 0));
    for (int y = 0; y < kAtlasH; ++y)
        for (int x = 0; x < kAtlasW; ++x)
            atlas->blend(x, y, glm::vec4(1), float(f->coverage_[size_t(y) * kAtlasW + size_t(x)]) / 255.0f);
    atlas->repeat = false;
    f->atlas_ = std::move(atlas);
    return f;
}

bool Font::hasGlyph(char32_t c) const {
    return baked_->glyphs.contains(c);
}

TextLayout Font::layout(std::string_view utf8, TextAlign align) const {
    TextLayout out;
    std::u32string text = decodeUtf8(utf8);
    float scale = 1.0f / pixelHeight_;
    size_t lineStart = 0;
    float penX = 0, baseline = 0;
    bool any = false;
    auto finishLine = [&] {
        float shift = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -penX * 0.5f : -penX;
        for (size_t i = lineStart; i < out.glyphs.size(); ++i) {
            out.glyphs[i].min.x += shift;
            out.glyphs[i].max.x += shift;
        }
        ++out.lines;
        lineStart = out.glyphs.size();
        penX = 0;
    };
    for (char32_t c : text) {
        if (c == '\n') {
            finishLine();
            baseline -= 1.0f;
            continue;
        }
        auto it = baked_->glyphs.find(c);
        if (it == baked_->glyphs.end()) it = baked_->glyphs.find(U'?');
        stbtt_aligned_quad q;
        // stb advances x in baked pixels while penX is in em, hence the conversion both ways.
        float x = penX * pixelHeight_, y = 0;
        stbtt_GetPackedQuad(&it->second, kAtlasW, kAtlasH, 0, &x, &y, &q, 0);
        float advance = x / pixelHeight_ - penX;
        // A glyph without ink, such as a space, only moves the pen.
        if (q.x1 > q.x0) {
            // stb's quad has y down from the baseline; ours has y up.
            out.glyphs.push_back({{q.x0 * scale, baseline - q.y1 * scale},
                                  {q.x1 * scale, baseline - q.y0 * scale},
                                  {q.s0, q.t0},
                                  {q.s1, q.t1}});
        }
        penX += advance;
    }
    // The last line has no '\n' to close it. Empty text therefore counts as one line, and "a\n" as
    // two.
    finishLine();
    for (auto& g : out.glyphs) {
        // The first glyph seeds the bounds so that the origin is not included by accident; without
        // ink they stay zero.
        out.min = any ? glm::min(out.min, g.min) : g.min;
        out.max = any ? glm::max(out.max, g.max) : g.max;
        any = true;
    }
    return out;
}

void Font::draw(Texture& target, std::string_view utf8, glm::vec2 pos, float pixelSize, glm::vec4 colour,
                TextAlign align) const {
    TextLayout lay = layout(utf8, align);
    float ascentEm = ascent_ / pixelHeight_;
    for (const GlyphQuad& g : lay.glyphs) {
        // Glyph rectangle in target pixels (y down from the top of the first line).
        float x0 = pos.x + g.min.x * pixelSize, x1 = pos.x + g.max.x * pixelSize;
        // Flips y about the ascent. With an ascent of 0.8 em, a glyph top at 0.7, pos.y 10 and
        // pixelSize 20, y0 is 10 + 0.1 * 20 = 12.
        float y0 = pos.y + (ascentEm - g.max.y) * pixelSize, y1 = pos.y + (ascentEm - g.min.y) * pixelSize;
        for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
            for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
                // Samples at the pixel's centre. Edge pixels can have their centre just outside
                // the quad, so the texel indices are clamped to the atlas.
                float u = glm::mix(g.uvMin.x, g.uvMax.x, (float(x) + 0.5f - x0) / (x1 - x0));
                float v = glm::mix(g.uvMin.y, g.uvMax.y, (float(y) + 0.5f - y0) / (y1 - y0));
                int ax = std::clamp(int(u * kAtlasW), 0, kAtlasW - 1),
                    ay = std::clamp(int(v * kAtlasH), 0, kAtlasH - 1);
                float cov = float(coverage_[size_t(ay) * kAtlasW + size_t(ax)]) / 255.0f;
                if (cov > 0) target.blend(x, y, colour, cov);
            }
    }
    target.markChanged();
}

}  // namespace qm
