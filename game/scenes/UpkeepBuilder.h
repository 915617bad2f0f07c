#pragma once
// The upkeep and card-play content of the "Gameplay" scene: the open/closed sign, the electric
// box, the light switch with its lights, the garbage pieces with their markers, the dustbin and
// the counter panel, the trash bin outside, the waste bin, the card-play switch, and the seats
// and table cards of every card table.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

struct UpkeepBuilder {
    static constexpr int kGarbagePieces = 7;

    // Builds on the scene and the HUD canvas; `managers` gets the garbage handler. Call after the
    // stock content: the card table template is given its seats here.
    static void Build(Scene& scene, GameObject& hudCanvas, GameObject& managers);
    // Seats, stools and table cards on a card table piece (its front, local -Z, faces the room).
    static void AddPlayTable(GameObject& tableRoot);
};

}  // namespace qm
