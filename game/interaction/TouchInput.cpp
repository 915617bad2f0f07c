/*
 * Answers with an empty optional, whatever engine it is given.
 */
#include "game/interaction/TouchInput.h"

namespace qm {

std::optional<glm::vec2> TouchInput::FirstTouchBegan(Engine& engine) { return std::nullopt; }

}  // namespace qm
