/*
 * Paints creature card faces and poster sheets and prepares the text printed on cards. FaceOf and
 * PosterSheet both rest on CreatureIndex, whose -1 means there is no picture: FaceOf then returns
 * null, while PosterSheet leaves a gap. PosterSheet hands its painter to ProceduralTextures under
 * a key built from the creatures' names. PlainNumber and Wrap work on their arguments alone.
 */
#include "game/cards/CardArt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"
#include "game/stock/ProductArt.h"

namespace qm {

// Relies on the enum listing the creatures without a gap from Embermole to Hydroshell; a product
// inserted between them would shift the indices after it.
int CardArt::CreatureIndex(ProductType t) {
    const int v = int(t), first = int(ProductType::Embermole), last = int(ProductType::Hydroshell);
    return v >= first && v <= last ? v - first : -1;
}

TexturePtr CardArt::FaceOf(const ItemScriptable& card) {
    const int index = CreatureIndex(card.ProductType);
    if (index < 0) return nullptr;
    return ProceduralTextures::cardFace(index, "", PlainNumber(card.cost));
}

ui::SpritePtr CardArt::SpriteOf(const ItemScriptable& card) {
    return ProductArt::KeptSprite(card, &FaceOf);
}

TexturePtr CardArt::PosterSheet(const std::vector<ProductType>& creatures) {
    static const char* const kHeadline = "NEW SERIES";
    static const char* const kFootline = "COLLECT ALL 10";
    // Names go in list order, so the same creatures in another order make another key, as they
    // make another sheet.
    std::string key = "posters";
    for (ProductType c : creatures) key += std::string("/") + productTypeName(c);
    return ProceduralTextures::cached(key, [&] {
        const int w = kPosterWidth, h = kPosterHeight;
        // At least one poster wide, so an empty list still gives a 240 by 336 sheet.
        auto t = std::make_shared<Texture>(w * int(std::max<size_t>(creatures.size(), 1)), h,
                                           glm::vec4(0.96f, 0.95f, 0.9f, 1));  // the paper's margin
        const Font* font = Font::defaultFont();
        for (size_t i = 0; i < creatures.size(); ++i) {
            const int index = CreatureIndex(creatures[i]);
            if (index < 0) continue;
            const float x0 = float(i) * float(w), mid = x0 + w * 0.5f;
            const glm::vec4 base = ProceduralTextures::creatureColor(index);
            t->verticalGradient({int(x0) + 8, 8}, {int(x0) + w - 8, h - 8},
                                base * glm::vec4(0.85f, 0.85f, 0.85f, 1),
                                base * glm::vec4(0.35f, 0.35f, 0.4f, 1));
            for (int r = 0; r < 9; ++r) {  // rays behind the card, kept inside the poster's margin
                const float a = 0.7f * float(r);
                auto ray = [&](float turn) {
                    const glm::vec2 d{std::cos(a + turn), std::sin(a + turn)};
                    // Distance along d to the nearest side of the inset poster, whose half size is
                    // 112 by 160. For a level ray d is (1, 0) and the reach is min(112, 160 /
                    // 0.001) = 112; the 0.001 floor avoids dividing by zero.
                    const float reach = std::min((w * 0.5f - 8) / std::max(std::abs(d.x), 1e-3f),
                                                 (h * 0.5f - 8) / std::max(std::abs(d.y), 1e-3f));
                    return glm::vec2(mid, h * 0.5f) + d * reach;
                };
                t->polygon({{mid, h * 0.5f}, ray(0), ray(0.25f)}, glm::vec4(1, 1, 1, 0.12f));
            }
            if (font)
                font->draw(*t, kHeadline, {mid, 16}, 34, glm::vec4(1, 0.88f, 0.35f, 1), TextAlign::Center);
            t->image(*ProceduralTextures::cardFace(index, productTypeName(creatures[i])), {int(x0) + 48, 62},
                     {int(x0) + w - 48, 263});
            if (font) font->draw(*t, kFootline, {mid, h - 52.0f}, 26, glm::vec4(1), TextAlign::Center);
        }
        t->noise(0.03f, 4, 101);
        t->repeat = false;
        return t;
    });
}

std::string CardArt::PlainNumber(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back as v
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string CardArt::Wrap(const std::string& text, size_t maxChars) {
    std::istringstream words(text);
    std::string out, line, w;
    while (words >> w) {
        // The 1 is the joining space: with a limit of 22, a line of 18 takes a word of 3 but not
        // one of 4. An empty line takes a word of any length, so no blank line is made.
        if (!line.empty() && line.size() + 1 + w.size() > maxChars) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

}  // namespace qm
