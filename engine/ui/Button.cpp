/*
 * Passes clicks on to onClick while the button is usable, and moves press_ between 0 and 1 to
 * drive the scale.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qm::ui {

void Button::pointerClick(const PointerEvent&) {
    if (isInteractable()) onClick.invoke();
}

void Button::update() {
    const float want = pressFeedback && isPressed() ? 1.0f : 0.0f;
    // The min and max below land press_ exactly on want, so this comparison holds at rest and the
    // scale is no longer written.
    if (press_ == want) return;
    const float step = engine().time().unscaledDeltaTime / kPressSeconds;
    press_ = want > press_ ? std::min(want, press_ + step) : std::max(want, press_ - step);
    transform().localScale = glm::vec3(1.0f + (kPressedScale - 1.0f) * press_);
}

// A button hidden mid-press comes back at its full size.
void Button::onDisable() {
    Interactive::onDisable();
    if (press_ > 0) transform().localScale = glm::vec3(1);
    press_ = 0;
}

void setInteractable(const Ref<Button>& b, bool on) {
    if (Button* btn = b.get()) btn->interactable = on;
}

}  // namespace qm::ui
