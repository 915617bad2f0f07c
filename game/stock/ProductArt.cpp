#include "game/stock/ProductArt.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>

#include "engine/render/ProceduralTextures.h"

namespace qm {

namespace {
constexpr ProductType kPacks[] = {
    ProductType::CARD_PACK_1, ProductType::CARD_PACK_2, ProductType::CARD_PACK_3, ProductType::CARD_PACK_4,
    ProductType::CARD_PACK_5, ProductType::CARD_PACK_6, ProductType::CARD_PACK_7};
constexpr ProductType kBoxes[] = {ProductType::CARD_BOX_1, ProductType::CARD_BOX_2, ProductType::CARD_BOX_3,
                                  ProductType::CARD_BOX_4, ProductType::CARD_BOX_5, ProductType::CARD_BOX_6,
                                  ProductType::CARD_BOX_7};
}  // namespace

bool ProductArt::IsPack(ProductType t) {
    for (ProductType p : kPacks)
        if (p == t) return true;
    return false;
}

bool ProductArt::IsBox(ProductType t) {
    for (ProductType p : kBoxes)
        if (p == t) return true;
    return false;
}

int ProductArt::Series(ProductType t) {
    for (int i = 0; i < 7; ++i)
        if (kPacks[i] == t || kBoxes[i] == t) return i;
    return -1;
}

std::string ProductArt::Title(const ItemScriptable& item) {
    std::string w = item.itemName.substr(0, item.itemName.find(' '));
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return w;
}

TexturePtr ProductArt::TextureOf(const ItemScriptable& item) {
    const int series = Series(item.ProductType);
    if (series < 0) return nullptr;
    // The series word only: the whole name does not fit the wrapper's band and was cut at both ends.
    return IsPack(item.ProductType) ? ProceduralTextures::packWrapper(series, Title(item))
                                    : ProceduralTextures::cardBox(series, Title(item));
}

ui::SpritePtr ProductArt::SpriteOf(const ItemScriptable& item) {
    return KeptSprite(item, &TextureOf);
}

ui::SpritePtr ProductArt::KeptSprite(const ItemScriptable& item, TextureMaker texture) {
    static std::map<std::pair<TextureMaker, ProductType>, ui::SpritePtr> cache;
    const auto key = std::make_pair(texture, item.ProductType);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TexturePtr tex = texture(item);
    ui::SpritePtr sp = tex ? tex->toSprite(item.sp.empty() ? item.itemName : item.sp) : nullptr;
    cache[key] = sp;
    return sp;
}

}  // namespace qm
