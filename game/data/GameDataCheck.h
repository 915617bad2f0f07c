#pragma once
// Whether a parsed save can be played. The reader only checks that the file is a well-formed
// graph of the save's classes; the game also needs the catalogue groups it indexes by main type
// (products_Data[0] FURNITURE, [1] CARDS), every list it walks, and enumeration values it can
// look up. What the defaults can supply is mended in place; an entry of a product type outside
// the enumeration (a box, a piece, a rack, a catalogue product, a special card) is dropped on its
// own; cash that is no number becomes 0, a rack price that is no amount (NaN, infinite, negative,
// absurdly high) the product's cost; a box counter below the boxes' IDs is raised above them.
// Only a group the game cannot index refuses the save. The card collection is never refused:
// unknown card types are kept untouched, negative counts become 0.
//
// Used by every load of the game (SaveLoadData) and by quillmart-save, so the tool accepts
// exactly the saves the game accepts.
#include <string>
#include <vector>

struct GameData;

struct GameDataCheck {
    std::vector<std::string> repairs;  // one line per mend: where, what was wrong, what it became
    std::string refusal;               // why the save cannot be played; empty when it can

    bool playable() const { return refusal.empty(); }

    // Checks data and mends it from defaults where that is possible.
    static GameDataCheck makePlayable(GameData& data, const GameData& defaults);
};
