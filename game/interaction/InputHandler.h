#pragma once
// Taps on the 3D view: a touch that begins over an interactable within reach triggers it at
// once. A tap does not check CanInteract and is not filtered by the on-screen controls.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"

namespace qm {

class InputHandler : public Component {
public:
    LayerMask layer = kDefaultRaycastLayers;
    float distance = 3.5f;  // metres

    // Called by PhysicsPickup each frame before aiming.
    void ScreenTouchCode();
    // Screen point in pixels from the bottom-left corner.
    void OnInputDown(glm::vec2 inputPosition);
};

}  // namespace qm
