/*
 * Holds the fixed tables of promoted apps and picture shapes, and turns them into JSON descriptors
 * and PNG pictures. Everything here returns its result in memory; the caller writes the files and
 * must name them as descriptor() does. An app's position in its table serves as the colour index
 * for pictures and videos.
 */
#include "app/quillmart-adserver/Promotions.h"

#include <algorithm>
#include <cstring>

#include <stb_image_write.h>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace qm::promo {

// Built on first use and then shared, so the returned reference stays valid. The ids become parts
// of file names and URLs, and must keep to the characters the /promo/ route accepts.
const std::vector<PromotedApp>& apps() {
    static const std::vector<PromotedApp> a = {
        {"com.quillmart.bookbinder", "Bookbinder Tycoon", "Bind, stitch and sell rare books"},
        {"com.quillmart.teahouse", "Teahouse Story", "Brew for a street of regulars"},
        {"com.quillmart.lanternpinball", "Lantern Pinball", "Six tables lit by paper lanterns"},
    };
    return a;
}

// kind ends up in file names and paths as well. The proportions of each size choose the layout in
// renderPicture().
const std::vector<PictureShape>& shapes() {
    static const std::vector<PictureShape> s = {
        {"TopBanner", 728, 90}, {"SmartBanner", 1280, 100}, {"Icon", 256, 256},    {"AppOpen", 900, 500},
        {"Native", 600, 340},   {"InhouseAd", 1280, 720},   {"LevelAd", 512, 512},
    };
    return s;
}

std::string descriptor(const PictureShape& shape) {
    std::string items;
    for (const PromotedApp& a : apps()) {
        // Puts the separator before every item but the first, since JSON allows no trailing comma.
        if (!items.empty()) items += ",\n";
        items += std::string("    {\"AppTitle\": \"") + a.title + "\", \"IconUrl\": \"/promo/" + a.id + "-" +
                 shape.kind + ".png\", \"Id\": \"" + a.id + "\"}";
    }
    return "{\n  \"AppsList-Android\": [\n" + items + "\n  ],\n  \"AppsList-iOS\": []\n}\n";
}

std::string renderPicture(const PromotedApp& app, const PictureShape& shape, std::size_t index) {
    static const glm::vec4 hues[] = {
        {0.45f, 0.26f, 0.14f, 1}, {0.16f, 0.44f, 0.36f, 1}, {0.3f, 0.18f, 0.5f, 1}};
    const glm::vec4 base = hues[index % 3];
    const int w = shape.width, h = shape.height;
    Texture t(w, h);
    t.verticalGradient({0, 0}, {w, h}, base * 1.4f, base * 0.55f);
    // A fortieth of the shorter side, but at least 2 pixels: 1280x720 gives 18, 728x90 gives 2.
    t.frame({0, 0}, {w, h}, std::max(2, std::min(w, h) / 40), {1, 0.85f, 0.4f, 1});
    // More than four times as wide as high: 728x90 qualifies (360 < 728), 900x500 does not. Strips
    // put the emblem at the left with the text beside it; other shapes stack them.
    const bool strip = h * 4 < w;
    const bool square = w == h;
    // A round emblem: the app's mark (its first letter) on a lantern-coloured disc.
    const float r = strip ? h * 0.36f : (square ? w * 0.3f : h * 0.2f);
    const glm::vec2 c = strip ? glm::vec2(h * 0.6f, h * 0.5f)
                              : (square ? glm::vec2(w * 0.5f, h * 0.42f) : glm::vec2(w * 0.5f, h * 0.4f));
    t.circle(c, r, {1, 0.86f, 0.45f, 1});
    t.ring(c, r * 0.86f, std::max(2.0f, r * 0.08f), base * 0.8f);
    if (const Font* f = Font::defaultFont()) {
        // Takes the first byte only, so a title must not be empty and should begin with an ASCII
        // letter.
        const std::string mark(1, app.title[0]);
        f->draw(t, mark, c - glm::vec2(0, r * 0.55f), r * 1.1f, base * 0.7f, TextAlign::Center);
        if (strip) {
            f->draw(t, app.title, {h * 1.2f, h * 0.14f}, h * 0.4f, {1, 1, 1, 1});
            f->draw(t, app.tagline, {h * 1.2f, h * 0.58f}, h * 0.26f, {1, 1, 1, 0.85f});
        } else if (square) {
            // Squares show no tagline. The small one gets relatively larger text to stay readable:
            // about 26 pixels at 256, against 41 at 512.
            f->draw(t, app.title, {w * 0.5f, h * 0.76f}, h * (w > 300 ? 0.08f : 0.1f), {1, 1, 1, 1},
                    TextAlign::Center);
        } else {
            f->draw(t, app.title, {w * 0.5f, h * 0.64f}, h * 0.11f, {1, 1, 1, 1}, TextAlign::Center);
            f->draw(t, app.tagline, {w * 0.5f, h * 0.79f}, h * 0.06f, {1, 1, 1, 0.85f}, TextAlign::Center);
        }
    }
    std::string png;
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), std::size_t(size));
    };
    // Copied into bytes for the PNG writer, which takes four bytes per pixel and rows of w * 4
    // bytes.
    std::vector<std::uint8_t> rgba(t.pixels().size() * 4);
    std::memcpy(rgba.data(), t.pixels().data(), rgba.size());
    stbi_write_png_to_func(sink, &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

}  // namespace qm::promo
