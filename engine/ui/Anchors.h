#pragma once
// The nine anchor points of a parent rectangle, as fractions (x right, y up), for the builders
// that lay out panels with anchorMin/anchorMax.
#include <glm/vec2.hpp>

namespace qm {

inline constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr glm::vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

}  // namespace qm
