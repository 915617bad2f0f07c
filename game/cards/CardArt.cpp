#include "game/cards/CardArt.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/render/Font.h"
#include "engine/render/ProceduralTextures.h"
#include "game/stock/ProductArt.h"

namespace qm {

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

TexturePtr CardArt::PosterOf(ProductType creature) {
    const int index = CreatureIndex(creature);
    if (index < 0) return nullptr;
    static const char* const kHeadline = "NEW SERIES";
    static const char* const kFootline = "COLLECT ALL 10";
    const std::string name = productTypeName(creature);
    return ProceduralTextures::cached("poster/" + name, [&] {
        const int w = 240, h = 336;
        const glm::vec4 base = ProceduralTextures::creatureColor(index);
        auto t = std::make_shared<Texture>(w, h, glm::vec4(0.96f, 0.95f, 0.9f, 1));  // the paper's margin
        t->verticalGradient({8, 8}, {w - 8, h - 8}, base * glm::vec4(0.45f, 0.45f, 0.45f, 1),
                            base * glm::vec4(0.18f, 0.18f, 0.2f, 1));
        for (int i = 0; i < 9; ++i)  // rays behind the card
            t->polygon({{w * 0.5f, h * 0.5f},
                        {w * 0.5f + 260 * std::cos(0.7f * float(i)), h * 0.5f + 260 * std::sin(0.7f * float(i))},
                        {w * 0.5f + 260 * std::cos(0.7f * float(i) + 0.25f),
                         h * 0.5f + 260 * std::sin(0.7f * float(i) + 0.25f)}},
                       glm::vec4(1, 1, 1, 0.07f));
        const Font* font = Font::defaultFont();
        if (font) font->draw(*t, kHeadline, {w * 0.5f, 16}, 34, glm::vec4(1, 0.88f, 0.35f, 1), TextAlign::Center);
        t->image(*ProceduralTextures::cardFace(index, name), {48, 62}, {w - 48, 263});
        if (font) font->draw(*t, kFootline, {w * 0.5f, h - 52}, 26, glm::vec4(1), TextAlign::Center);
        t->noise(0.03f, 4, std::uint32_t(index) + 101);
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
