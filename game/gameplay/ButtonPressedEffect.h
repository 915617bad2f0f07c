#pragma once
// Press feedback of a button: pressed, it shrinks to 0.95 over 0.15 s; released (or the press
// cancelled), it grows back to 1 over 0.15 s. Real time, so it also answers on a paused game.
#include "engine/core/Component.h"

namespace qm {

class ButtonPressedEffect : public Component {
public:
    static constexpr float kPressedScale = 0.95f, kSeconds = 0.15f;

protected:
    void awake() override;
    void onDisable() override;

private:
    void ScaleTo(float s);
};

}  // namespace qm
