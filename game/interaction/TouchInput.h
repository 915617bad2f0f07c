#pragma once
// The touch layer as the interaction code reads it: the screen position (pixels from the
// bottom-left corner) of the first touch when it has just begun this frame.
#include <optional>

#include <glm/vec2.hpp>

namespace qm {

class Engine;

struct TouchInput {
    static std::optional<glm::vec2> FirstTouchBegan(Engine& engine);
};

}  // namespace qm
