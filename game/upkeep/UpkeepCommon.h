#pragma once
// What the upkeep components share: releasing the player, showing the controls, the click sound.
namespace qm {

namespace upkeep {

void ReleasePlayer();  // the first-person controller's ChangeMoveSpeed(true)
void ShowControls();   // UIManager::Controls_Fader(false)
void ClickSound();

}  // namespace upkeep
}  // namespace qm
