#pragma once
// One pointer event as the UI system hands it to a control. Positions are window pixels, origin
// top-left. Pointer 0 is the mouse; touches use their own ids.
#include <glm/vec2.hpp>

namespace qm::ui {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // since the previous event of this pointer
};

enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace qm::ui
