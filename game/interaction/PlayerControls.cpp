/*
 * Looks the controls up on the given player; a null player gives null.
 */
#include "game/interaction/PlayerControls.h"

namespace qm {

PlayerControls* PlayerControls::Of(GameObject* player) {
    return player ? player->getComponent<PlayerControls>() : nullptr;
}

void PlayerControls::AddTo(GameObject& player) {}

}  // namespace qm
