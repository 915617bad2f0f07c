#pragma once
// The generated look of each card product: a pack's foil wrapper or a card box's print, by
// series (packs and boxes of one series share colours), and its picture for panels.
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemScriptable.h"

namespace qm {

struct ProductArt {
    static bool IsPack(ProductType t);
    static bool IsBox(ProductType t);
    // 0..6 for the seven series of packs and boxes, -1 otherwise.
    static int Series(ProductType t);
    static TexturePtr TextureOf(const ItemScriptable& item);
    static ui::SpritePtr SpriteOf(const ItemScriptable& item);
};

}  // namespace qm
