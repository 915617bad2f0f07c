/*
 * Derives a product's series, names, mesh and pictures from its type and item name. The positions
 * in kPacks and kBoxes define the series, which the print is drawn from. Pictures are made on
 * first request and kept in static maps; SpriteOf passes through two of them, one for the face
 * texture and one for the sprite.
 */
#include "game/stock/ProductArt.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>

#include "game/stock/ProductPrint.h"
#include "game/stock/ProductShape.h"

namespace qm {

namespace {
// The order counts: equal positions in kPacks and kBoxes form one series, and Series reads seven
// entries of each.
constexpr ProductType kPacks[] = {
    ProductType::CARD_PACK_1, ProductType::CARD_PACK_2, ProductType::CARD_PACK_3, ProductType::CARD_PACK_4,
    ProductType::CARD_PACK_5, ProductType::CARD_PACK_6, ProductType::CARD_PACK_7};
constexpr ProductType kBoxes[] = {ProductType::CARD_BOX_1, ProductType::CARD_BOX_2, ProductType::CARD_BOX_3,
                                  ProductType::CARD_BOX_4, ProductType::CARD_BOX_5, ProductType::CARD_BOX_6,
                                  ProductType::CARD_BOX_7};

std::string upper(std::string s) {
    // The unsigned char matters: toupper is undefined for negative values, which a plain char can
    // have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

product_print::Print printOf(const ItemScriptable& item) {
    return {ProductArt::Series(item.ProductType), ProductArt::Title(item), ProductArt::Subtitle(item)};
}

// Drawn once per product and kept: every unit of it shares the texture (one batch).
TexturePtr kept(const std::string& kind, const ItemScriptable& item, auto draw) {
    static std::map<std::pair<std::string, ProductType>, TexturePtr> cache;
    // The kind keeps different drawings of one product apart. The item itself is not in the key,
    // so items of the same type share the first one's picture.
    const auto key = std::make_pair(kind, item.ProductType);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // A product outside the series gets null without drawing, and that null is kept too.
    TexturePtr t = ProductArt::Series(item.ProductType) < 0 ? nullptr : TexturePtr(draw(printOf(item)));
    return cache.emplace(key, t).first->second;
}
}  // namespace

bool ProductArt::IsPack(ProductType t) {
    return std::find(std::begin(kPacks), std::end(kPacks), t) != std::end(kPacks);
}

bool ProductArt::IsBox(ProductType t) {
    return std::find(std::begin(kBoxes), std::end(kBoxes), t) != std::end(kBoxes);
}

// CARD_PACK_3 and CARD_BOX_3 both stand at position 2, so both give 2.
int ProductArt::Series(ProductType t) {
    for (int i = 0; i < 7; ++i)
        if (kPacks[i] == t || kBoxes[i] == t) return i;
    return -1;
}

// "Ember Starter Pack" gives "EMBER"; a name without a space is taken whole.
std::string ProductArt::Title(const ItemScriptable& item) {
    return upper(item.itemName.substr(0, item.itemName.find(' ')));
}

std::string ProductArt::Subtitle(const ItemScriptable& item) {
    const size_t space = item.itemName.find(' ');
    // Without this check npos + 1 would wrap to 0 and repeat the whole name as its subtitle.
    return space == std::string::npos ? std::string() : upper(item.itemName.substr(space + 1));
}

// Whatever is not a pack gets the card box size, whereas MeshOf returns null for other products.
glm::vec3 ProductArt::Size(ProductType t) {
    return IsPack(t) ? product_shape::kPackSize : product_shape::kCardBoxSize;
}

MeshPtr ProductArt::MeshOf(ProductType t) {
    if (IsPack(t)) return product_shape::pack();
    if (IsBox(t)) return product_shape::cardBox();
    return nullptr;
}

TexturePtr ProductArt::TextureOf(const ItemScriptable& item) {
    const bool pack = IsPack(item.ProductType);
    return kept("sheet", item, [pack](const product_print::Print& p) {
        return pack ? product_print::packSheet(p) : product_print::boxSheet(p);
    });
}

TexturePtr ProductArt::FaceOf(const ItemScriptable& item) {
    const bool pack = IsPack(item.ProductType);
    return kept("face", item, [pack](const product_print::Print& p) {
        return pack ? product_print::packFront(p) : product_print::boxFront(p);
    });
}

TexturePtr ProductArt::LabelOf(const ItemScriptable& item, int unitsPerBox) {
    // The count is part of the kind, so boxes of 8 and of 16 units get separate labels.
    return kept("label" + std::to_string(unitsPerBox), item, [&](const product_print::Print& p) {
        return product_print::label(p, item.itemName, unitsPerBox);
    });
}

ui::SpritePtr ProductArt::SpriteOf(const ItemScriptable& item) {
    return KeptSprite(item, &FaceOf);
}

ui::SpritePtr ProductArt::KeptSprite(const ItemScriptable& item, TextureMaker texture) {
    static std::map<std::pair<TextureMaker, ProductType>, ui::SpritePtr> cache;
    // The maker function is part of the key, so two kinds of picture for one product do not
    // replace each other.
    const auto key = std::make_pair(texture, item.ProductType);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TexturePtr tex = texture(item);
    ui::SpritePtr sp = tex ? tex->toSprite(item.sp.empty() ? item.itemName : item.sp) : nullptr;
    cache[key] = sp;
    return sp;
}

}  // namespace qm
