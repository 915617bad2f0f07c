/*
 * Lays the ring and knob over the state of a TouchJoystick once per lateUpdate. The resting place
 * is saved in start, before the ring is first moved, and restored whenever the stick is not held.
 */
#include "engine/ui/TouchJoystickView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"

namespace qm::ui {

void TouchJoystickView::start() {
    if (Element* r = ring.get()) rest_ = r->anchoredPosition();
}

void TouchJoystickView::lateUpdate() {
    Element* r = ring.get();
    if (!r) return;
    TouchInput& input = engine().service<TouchInput>();
    bool shown = input.touchscreenUsed();
    // Switches only on a change, not on each frame.
    if (r->gameObject().activeSelf() != shown) r->gameObject().setActive(shown);
    if (!shown) return;

    TouchJoystick* s = stick.get();
    // The ring spans the stick's reach: its radius is a fraction of the screen height.
    float scale = r->parentElement() ? r->parentElement()->pixelScale() : 1.0f;
    float radiusPx = s ? s->radius * input.screenSize.y : 0.0f;
    // The diameter in pixels is converted to the parent's units: a radius of 108 pixels at scale 2
    // gives a size of 108.
    if (s && scale > 0) r->sizeDelta = glm::vec2(2 * radiusPx / scale);
    Element* k = knob.get();
    if (!s || !s->isActiveAndEnabled() || !s->held()) {
        r->setAnchoredPosition(rest_);
        if (k) k->setAnchoredPosition({0, 0});
        return;
    }
    glm::vec2 origin = s->origin();
    // The ring moves before the knob, because the knob is its child and would be carried along
    // afterwards.
    r->transform().setPosition({origin.x, origin.y, 0});
    // Uses the radius that sized the ring, so a value of length 1 puts the knob's centre one
    // radius from the origin.
    glm::vec2 thumb = origin + s->value() * radiusPx;
    if (k) k->transform().setPosition({thumb.x, thumb.y, 0});
}

}  // namespace qm::ui
