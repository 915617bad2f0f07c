#pragma once
// The generated look of each card product: its shape (a sealed pack, a booster box), the print
// on it by series (packs and boxes of one series share colours and creature), the picture of its
// front for panels, and the shipping label of its delivery box. Every unit of a product shares
// one mesh and one texture, so a shop full of them is drawn in a few instanced batches.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemScriptable.h"

namespace qm {

struct ProductArt {
    static bool IsPack(ProductType t);
    static bool IsBox(ProductType t);
    // 0..6 for the seven series of packs and boxes, -1 otherwise.
    static int Series(ProductType t);
    // The word printed large on the product's art: its series, upper case ("EMBER").
    static std::string Title(const ItemScriptable& item);
    // The rest of its name under it, upper case ("STARTER PACK", "BOOSTER BOX").
    static std::string Subtitle(const ItemScriptable& item);

    // A pack's or a card box's size in metres (its collider's too): front towards -Z.
    static glm::vec3 Size(ProductType t);
    // The shared mesh of a pack or a card box (its faces mapped onto TextureOf's regions); null
    // for anything else.
    static MeshPtr MeshOf(ProductType t);
    // The texture MeshOf's faces are mapped onto: front, back, sides and top in one picture.
    static TexturePtr TextureOf(const ItemScriptable& item);
    // The product's front alone, upright: the picture panels show.
    static TexturePtr FaceOf(const ItemScriptable& item);
    // The sticker on its delivery box: the product's name and how many units the box holds.
    static TexturePtr LabelOf(const ItemScriptable& item, int unitsPerBox);

    static ui::SpritePtr SpriteOf(const ItemScriptable& item);
    // The panel picture `texture` makes for the item, made once per product type and kept for the
    // run (also when there is none); named after the item's sprite name, or its item name.
    using TextureMaker = TexturePtr (*)(const ItemScriptable&);
    static ui::SpritePtr KeptSprite(const ItemScriptable& item, TextureMaker texture);
};

}  // namespace qm
