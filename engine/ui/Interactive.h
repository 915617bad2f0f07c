#pragma once
// Base of the controls that take pointer input: Button, Slider, InputField, ScrollView (and any
// custom control). The UI system routes a press to the nearest control at or above the element
// hit; a drag that moves past the event system's threshold goes to the nearest control that
// wants drags (a scroll view around a button takes over and the button gets no click).
//
// A control is usable when `interactable` is set and no canvas group above it says otherwise.
// pointer-down and pointer-up listeners fire for usable controls only (hold-to-repeat buttons,
// press feedback).
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace qm::ui {

class Element;

struct ControlColors {
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Interactive : public Component {
public:
    bool interactable = true;
    // Tinted by state; usually the control's own background image.
    Ref<Graphic> targetGraphic;
    ControlColors colors;

    Event<> onPointerDown;
    Event<> onPointerUp;

    // Own flag and every canvas group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    Element& element();

    // Called by the UI system ------------------------------------------------------------
    virtual void pointerDown(const PointerEvent& e);
    virtual void pointerUp(const PointerEvent& e);
    virtual void pointerClick(const PointerEvent& e) {}
    virtual bool wantsDrag() const { return false; }
    virtual void beginDrag(const PointerEvent& e) {}
    virtual void drag(const PointerEvent& e) {}
    virtual void endDrag(const PointerEvent& e) {}
    virtual bool wantsScroll() const { return false; }
    virtual void scroll(float notches) {}
    virtual void select() {}
    virtual void deselect() {}
    // The press was taken over by a drag elsewhere or the event system went away.
    virtual void cancelPress();
    void refreshTint();

protected:
    void onDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace qm::ui
