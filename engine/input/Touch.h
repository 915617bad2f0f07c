#pragma once
#include <glm/glm.hpp>

namespace qm {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen this frame. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace qm
