#pragma once
// One special card of the catalogue packs reveal from: its definition, the 3D card handed to the
// player to place on a card table, and the face shown in the card opening view.
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/data/ItemScriptable.h"

namespace qm {

struct RevealedCards_Data {
    ItemScriptable* itemScriptable = nullptr;
    ObjectTemplate revealCardPrefab;
    MaterialPtr specialCardMat;
};

}  // namespace qm
