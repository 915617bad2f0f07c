#pragma once
// The look and texts of a creature card: its generated face (colours, emblem and value; the name
// is written over the banner by the card's own text), the number format of card values, and the
// description broken into lines that fit the card.
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemScriptable.h"

namespace qm {

struct CardArt {
    // 0..9 for Embermole..Hydroshell, -1 for anything else.
    static int CreatureIndex(ProductType t);
    static bool IsCreature(ProductType t) { return CreatureIndex(t) >= 0; }
    static TexturePtr FaceOf(const ItemScriptable& card);
    static ui::SpritePtr SpriteOf(const ItemScriptable& card);
    // A shop poster of a creature card (its face with the name, over the creature's colours);
    // null for anything but a creature.
    static TexturePtr PosterOf(ProductType creature);
    // A value as a plain decimal number in its shortest form: 2.5, 7, 0.75 (no sign, no fixed
    // decimals).
    static std::string PlainNumber(float v);
    // Words joined into lines of at most `maxChars` characters (a longer word keeps its line).
    static std::string Wrap(const std::string& text, size_t maxChars);
};

}  // namespace qm
