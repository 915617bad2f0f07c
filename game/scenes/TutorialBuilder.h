#pragma once
// The first shop day's tutorial in the "Gameplay" scene: the hint panel with its OK button, the
// look-around spotlight, the step list from content/story/tutorial.json with its start actions,
// the objects that take part (computer, price tags, door, counter, shop-name sign, clothing
// machine) and the scene events that finish each step.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

struct TutorialBuilder {
    // The look step ends after this much look drag in any direction (degrees of look pad turn).
    static constexpr float kLookStepDegrees = 10.0f;
    // The look-around spotlight's words, for a finger and for a mouse.
    static constexpr const char* kLookTouchTerm = "DRAG HERE TO LOOK AROUND";
    static constexpr const char* kLookMouseTerm =
        "HOLD THE RIGHT MOUSE BUTTON AND MOVE THE MOUSE TO LOOK AROUND";
    // After the HUD, the store and the stock are built.
    static void Build(Scene& s, GameObject& hudCanvas, GameObject& managers);
};

}  // namespace qm
