#pragma once
// The settings' CONTROLS button and its panel: one row per action with its key and pad button,
// RESET and X, over the settings on their own canvas.
#include "engine/core/GameObject.h"

namespace qm {

struct ControlsBuilder {
    // `box` is the settings box (the button goes beside its close button), `canvas` their canvas.
    static void Build(GameObject& canvas, GameObject& box, GameObject& managers);
};

}  // namespace qm
