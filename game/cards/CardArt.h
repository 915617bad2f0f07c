#pragma once
// The look and texts of a creature card: its generated face (colours, emblem and value; the name
// is written over the banner by the card's own text), the number format of card values, and the
// description broken into lines that fit the card.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/ItemScriptable.h"

namespace qm {

struct CardArt {
    // A card's size in metres, on a table, in hand or on the counter.
    static constexpr glm::vec2 kCardSize{0.063f, 0.088f};
    // 0..9 for Embermole..Hydroshell, -1 for anything else.
    static int CreatureIndex(ProductType t);
    static bool IsCreature(ProductType t) { return CreatureIndex(t) >= 0; }
    static TexturePtr FaceOf(const ItemScriptable& card);
    static ui::SpritePtr SpriteOf(const ItemScriptable& card);
    // Shop posters of creature cards (each its face with the name, over the creature's colours),
    // side by side on one sheet so that they are drawn as one; anything but a creature leaves its
    // place blank.
    static constexpr int kPosterWidth = 240, kPosterHeight = 336;  // pixels, one poster
    static TexturePtr PosterSheet(const std::vector<ProductType>& creatures);
    // A value as a plain decimal number in its shortest form: 2.5, 7, 0.75 (no sign, no fixed
    // decimals).
    static std::string PlainNumber(float v);
    // Words joined into lines of at most `maxChars` characters (a longer word keeps its line).
    static std::string Wrap(const std::string& text, size_t maxChars);
};

}  // namespace qm
