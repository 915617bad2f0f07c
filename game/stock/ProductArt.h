#pragma once
// The generated look of each card product: a pack's foil wrapper or a card box's print, by
// series (packs and boxes of one series share colours), and its picture for panels.
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemScriptable.h"

namespace qm {

struct ProductArt {
    static bool IsPack(ProductType t);
    static bool IsBox(ProductType t);
    // 0..6 for the seven series of packs and boxes, -1 otherwise.
    static int Series(ProductType t);
    // The word printed on the product's art: its series, upper case ("EMBER").
    static std::string Title(const ItemScriptable& item);
    static TexturePtr TextureOf(const ItemScriptable& item);
    static ui::SpritePtr SpriteOf(const ItemScriptable& item);
    // The panel picture `texture` makes for the item, made once per product type and kept for the
    // run (also when there is none); named after the item's sprite name, or its item name.
    using TextureMaker = TexturePtr (*)(const ItemScriptable&);
    static ui::SpritePtr KeptSprite(const ItemScriptable& item, TextureMaker texture);
};

}  // namespace qm
