#pragma once
// The electric box on the wall: using it swings its little door open or shut. Not saved: every
// scene starts with the box closed.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class ElectricBox : public Component, public I_NOT_PICKABLE {
public:
    glm::vec3 open{0, -110, 0};  // local Euler angles, degrees
    glm::vec3 close{0, 0, 0};
    Event<> tutorialEvent;  // fired on use while the tutorial is not done
    bool toggle = false;    // true: open

    static constexpr float kSwingSeconds = 0.25f;  // game seconds

    void IAction() override { Box(); }
    // Ignored while the player carries something.
    void Box();
};

}  // namespace qm
