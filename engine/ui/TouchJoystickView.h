#pragma once
// Draws an on-screen movement stick: a ring with a knob that follows the thumb. At rest the ring
// sits where it is laid out; while a finger holds the stick the ring moves to where the finger
// landed and the knob follows the finger (up to the stick's radius). Drawn only once a finger has
// touched the screen: mouse and keyboard players never see it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/TouchControl.h"
#include "engine/ui/Element.h"

namespace qm::ui {

class TouchJoystickView : public Component {
public:
    Ref<TouchJoystick> stick;
    Ref<Element> ring;  // a child of this object; sized to the stick's reach
    Ref<Element> knob;  // a child of the ring, centred on it at rest

protected:
    void start() override;
    void lateUpdate() override;

private:
    glm::vec2 rest_{0};  // the ring's laid-out anchored position
};

}  // namespace qm::ui
