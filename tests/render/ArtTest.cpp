// Fonts and generated textures.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"

namespace {

TEST(Font, CentredLayoutIsSymmetricAndUnknownCharactersBecomeQuestionMarks) {
    const qm::Font* f = qm::Font::defaultFont();
    if (!f) GTEST_SKIP() << "no DejaVu font installed";
    qm::TextLayout lay = f->layout("$0.00", qm::TextAlign::Center);
    // Five characters give five glyphs.
    ASSERT_EQ(lay.glyphs.size(), 5u);
    // Centred text reaches equally far either side of x = 0, so its two ends add up to about zero.
    EXPECT_NEAR(lay.min.x + lay.max.x, 0.0f, 0.05f);
    EXPECT_GT(lay.max.y, 0.5f) << "em units: a digit is more than half a line tall";
    EXPECT_TRUE(f->hasGlyph(U'€'));
    qm::TextLayout odd = f->layout("\xE2\x98\x83");  // a snowman, not in the atlas
    qm::TextLayout q = f->layout("?");
    ASSERT_EQ(odd.glyphs.size(), 1u);
    // Equal atlas corners mean both glyphs draw the same picture, the question mark's.
    EXPECT_EQ(odd.glyphs[0].uvMin, q.glyphs[0].uvMin);
    qm::TextLayout two = f->layout("A\nB");
    EXPECT_EQ(two.lines, 2);
    // Layout y grows upwards, so the top of B is compared with the bottom of A, and the two may
    // overlap by up to 0.1 em.
    EXPECT_LT(two.glyphs[1].max.y, two.glyphs[0].min.y + 0.1f) << "the second line sits below the first";
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(qm::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), std::u32string(U"aé€"));
    // 0xFF never occurs in valid UTF-8. It becomes one U+FFFD and decoding resumes at the next
    // byte, so the z survives.
    EXPECT_EQ(qm::decodeUtf8("\xFFz"), std::u32string(U"\uFFFDz"));
    // These are the first two bytes of the euro sign without its third. Each stray byte gets its
    // own U+FFFD, not one for the pair.
    EXPECT_EQ(qm::decodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
}

TEST(ProceduralTextures, EveryCreatureCardLooksDifferentAndRepeatsAreShared) {
    const char* names[] = {"Embermole", "Tidefin",   "Mossback", "Voltwing", "Hydroshell",
                           "Duskpaw",   "Shardling", "Sunmane",  "Gloomeye", "Crestclaw"};
    std::vector<std::vector<qm::Rgba8>> faces;
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < 10; ++i) {
        qm::TexturePtr t = qm::ProceduralTextures::cardFace(i, names[i]);
        // Each new face is held against all the earlier ones, 45 pairs for ten cards.
        for (auto& f : faces) EXPECT_NE(f, t->pixels()) << names[i];
        faces.push_back(t->pixels());
        // Channels are cut to tenths before they are compared: 0.42 and 0.48 both become 4, so a
        // barely visible difference does not count as another colour.
        glm::vec4 c = qm::ProceduralTextures::creatureColor(i) * 10.0f;
        colours.insert({int(c.r), int(c.g), int(c.b)});
    }
    EXPECT_EQ(colours.size(), 10u) << "each creature its own colour";
    // This compares the pointers, not the pixels: the same index and name must give back the very
    // same texture.
    EXPECT_EQ(qm::ProceduralTextures::cardFace(3, "Voltwing"),
              qm::ProceduralTextures::cardFace(3, "Voltwing"));
    EXPECT_NE(qm::ProceduralTextures::banknote(5)->pixels(), qm::ProceduralTextures::banknote(10)->pixels());
}

TEST(Texture, DrawingIsClippedAndBumpsTheVersion) {
    qm::Texture t(8, 8, {0, 0, 0, 1});
    auto v = t.version();
    // The arguments are two corners, not a corner and a size. From -4 to 2 covers pixels 0 and 1
    // on each axis, so (0,0) turns red and (2,2) stays black.
    t.rect({-4, -4}, {2, 2}, {1, 0, 0, 1});
    t.circle({100, 100}, 5, {1, 1, 1, 1});  // entirely outside: no crash, no change
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.pixel(0, 0), qm::Rgba8(255, 0, 0, 255));
    EXPECT_EQ(t.pixel(2, 2), qm::Rgba8(0, 0, 0, 255));
    t.rect({0, 0}, {8, 8}, {1, 1, 1, 0.5f});
    // White at half alpha over black is 127.5, rounded up to 128. This pixel lies outside the red
    // corner, so it was still black.
    EXPECT_EQ(t.pixel(7, 7).r, 128) << "alpha blended over black";
}

// A painted texture costs nothing until its pixels are wanted (the GPU's upload asks for its
// version and pixels; a headless run never does), then it is drawn once, on its fill colour.
TEST(Texture, APaintedTextureIsDrawnOnceWhenItsPixelsAreFirstWanted) {
    int paints = 0;
    auto painter = [&paints](qm::Texture& t) {
        ++paints;
        t.rect({0, 0}, {2, 2}, {1, 0, 0, 1});
    };
    using Want = std::function<void(const qm::Texture&)>;
    // The three ways of asking for content. Each gets a texture of its own, because the first
    // request uses up the pending state.
    const std::pair<const char*, Want> wants[] = {
        {"version", [](const qm::Texture& t) { (void)t.version(); }},
        {"pixels", [](const qm::Texture& t) { (void)t.pixels(); }},
        {"sprite", [](const qm::Texture& t) { (void)t.toSprite("s"); }},
    };
    for (const auto& [what, want] : wants) {
        paints = 0;
        auto t = qm::Texture::painted(4, 3, {0, 0, 1, 1}, painter);
        EXPECT_EQ(paints, 0) << what;
        EXPECT_TRUE(t->pending());
        EXPECT_EQ(t->width(), 4);
        want(*t);
        EXPECT_EQ(paints, 1) << what;
        EXPECT_FALSE(t->pending());
        // Taken after the painting, which draws and so may move the version itself. From here on,
        // reading must leave it alone.
        const std::uint64_t v = t->version();
        EXPECT_EQ(t->pixel(0, 0), qm::Rgba8(255, 0, 0, 255)) << what;
        // The last pixel of the 4x3 texture, outside the 2x2 square the painter draws.
        EXPECT_EQ(t->pixel(3, 2), qm::Rgba8(0, 0, 255, 255)) << what << ": the fill colour";
        EXPECT_EQ(t->pixels().size(), 12u);
        EXPECT_EQ(t->version(), v) << what << ": no second painting";
        EXPECT_EQ(paints, 1);
    }
}

// Polygons fill by winding with four samples a pixel: whole pixels inside, half a pixel on an
// edge through its middle, nothing in the notch of a concave shape, nothing past the texture.
TEST(Texture, PolygonsCoverThePixelsTheirOutlineEncloses) {
    // White is drawn on black, so the red channel reads as the share of the pixel covered: 0, 128
    // for half, 255 for whole.
    struct Probe {
        int x, y, red;
    };
    struct Shape {
        const char* name;
        std::vector<glm::vec2> outline;
        std::vector<Probe> probes;
    };
    // An edge at x = 4.5 leaves two of pixel 4's four samples inside, hence 128. The C's notch
    // spans x 4 to 20 and y 12 to 20, so (10,16) is empty while (24,16) is in its spine. The
    // stripe moves 2.5 pixels right per row: at y = 16.5 it covers x 1.25 to 11.25, and by the
    // last row it has left the texture.
    const Shape shapes[] = {
        {"EdgeThroughPixelMiddles",
         {{0, 0}, {4.5f, 0}, {4.5f, 32}, {0, 32}},
         {{1, 9, 255}, {3, 9, 255}, {4, 9, 128}, {5, 9, 0}}},
        {"ConcaveC",
         {{4, 4}, {28, 4}, {28, 28}, {4, 28}, {4, 20}, {20, 20}, {20, 12}, {4, 12}},
         {{10, 8, 255}, {10, 16, 0}, {24, 16, 255}, {10, 24, 255}, {3, 16, 0}, {29, 16, 0}}},
        // A wrapper's foil stripe starts and ends far outside the texture.
        {"StripePastTheSides",
         {{-40, 0}, {-30, 0}, {50, 32}, {40, 32}},
         {{5, 16, 255}, {8, 16, 255}, {14, 16, 0}, {20, 16, 0}, {31, 31, 0}}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        qm::Texture t(32, 32, {0, 0, 0, 1});
        t.polygon(shape.outline, {1, 1, 1, 1});
        // The cast makes a failure print a number instead of a character.
        for (const Probe& p : shape.probes) EXPECT_EQ(int(t.pixel(p.x, p.y).r), p.red) << p.x << "," << p.y;
    }
}

}  // namespace
