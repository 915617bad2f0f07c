/*
 * Tracks whether a control is pressed and shows that state as a tint on its target graphic. Press
 * changes update pressed_ first, then the tint, then notify listeners.
 */
#include "engine/ui/Interactive.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"

namespace qm::ui {

bool Interactive::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the control's own object, so a group there counts too; disabled groups
    // are ignored.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

Element& Interactive::element() {
    return Element::of(gameObject());
}

void Interactive::pointerDown(const PointerEvent&) {
    pressed_ = true;
    refreshTint();
    onPointerDown.invoke();
}

void Interactive::pointerUp(const PointerEvent&) {
    pressed_ = false;
    refreshTint();
    onPointerUp.invoke();
}

void Interactive::cancelPress() {
    // Without a press there is no pointer-up to report.
    if (!pressed_) return;
    pressed_ = false;
    refreshTint();
    onPointerUp.invoke();
}

void Interactive::refreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Disabled wins over pressed.
    g->tint = !isInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal;
}

void Interactive::onDisable() {
    pressed_ = false;
}

}  // namespace qm::ui
