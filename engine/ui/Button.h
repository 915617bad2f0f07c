#pragma once
// A push button. onClick fires when a press is released over the button and the button is
// usable. Scene builders wire it with onClick.bindPersistent; run-time code replaces its own
// bindings with onClick.removeAllListeners() + addListener(), which keeps the persistent ones.
//
// Every button answers a press (ButtonPressedEffect): pressed, it shrinks to 0.95 in every axis
// over 0.15 s; released (or the press cancelled), it grows back to 1 over 0.15 s. Real time, so it
// also answers on a paused game. At rest the button's scale is left alone.
#include "engine/ui/Interactive.h"

namespace qm::ui {

class Button : public Interactive {
public:
    static constexpr float kPressedScale = 0.95f, kPressSeconds = 0.15f;

    Event<> onClick;
    bool pressFeedback = true;

    void pointerClick(const PointerEvent& e) override;

protected:
    void update() override;
    void onDisable() override;

private:
    float press_ = 0;  // 0 at rest, 1 fully pressed
};

// Turns a referenced button's interactable flag on or off; a reference to nothing is left alone.
void setInteractable(const Ref<Button>& b, bool on);

}  // namespace qm::ui
