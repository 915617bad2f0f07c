#pragma once
// The trading-card content of the "Gameplay" scene: the creature card catalogue (one 3D card per
// type, also the rack item that restores placed cards), the card opening view (its stage with
// pack, stack, cards and layout points, and its screen texts), the special card shop with one
// row per type, its warning panel, the shop and cancel buttons, and the card opening manager.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

struct CardsBuilder {
    static constexpr int kCardsPerPack = 5;

    // Adds the card manager to `managers` and builds the rest on the scene and the HUD canvas
    // (after the stock, whose rack item list and open-pack button it uses).
    static void Build(Scene& scene, GameObject& hudCanvas, GameObject& managers);
};

}  // namespace qm
