#pragma once
// Lookups the upkeep components share: the player's aim controller, freezing and releasing the
// player, the click sound and the tutorial flag.
namespace qm {

class PhysicsPickup;
class Camera;

namespace upkeep {

PhysicsPickup* Pickup();  // null outside the gameplay scene
void ReleasePlayer();     // the first-person controller's ChangeMoveSpeed(true)
void ShowControls();      // UIManager::Controls_Fader(false)
void ClickSound();
bool TutorialDone();  // "ToturialDone" is set

}  // namespace upkeep
}  // namespace qm
