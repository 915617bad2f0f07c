#pragma once
// The switch for all UI input. Pointer, wheel and keyboard input reach the controls only while an
// event system object is active; deactivating it (as the tutorial does during its delays) makes
// every click, from the window or from UiSystem::click, do nothing.
#include "engine/core/Component.h"

namespace qm::ui {

class EventSystem : public Component {
public:
    float dragThreshold = 10.0f;  // pixels a press must move before it becomes a drag

    // The event system in charge, or null when none is active.
    static EventSystem* current();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm::ui
