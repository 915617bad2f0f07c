#pragma once
// The player's first-person controller as the gameplay systems use it: freeze and release
// (ChangeMoveSpeed) and camera-rotation lock (Restrict_Cam_Rotation). Of() finds the controller
// on the player object; it is null while the player has none, and callers then skip the call.
#include "engine/core/GameObject.h"

namespace qm {

class PlayerControls {
public:
    virtual ~PlayerControls() = default;
    virtual void ChangeMoveSpeed(bool canMove) = 0;
    virtual void Restrict_Cam_Rotation(bool canRotate) = 0;
    virtual bool isFrozen() const = 0;

    static PlayerControls* Of(GameObject* player);
    // Adds the first-person controller to the player object (scene building).
    static void AddTo(GameObject& player);
};

}  // namespace qm
