#include "game/cards/CardArt.h"

#include <charconv>
#include <sstream>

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
