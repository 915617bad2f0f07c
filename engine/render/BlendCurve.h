#pragma once
// A custom blend curve: keys (time, value) over 0..1, smooth between keys (cubic Hermite with
// finite-difference tangents, so a key sequence 0->1 that only rises never overshoots much).
#include <vector>

#include <glm/glm.hpp>

namespace qm {

struct BlendCurve {
    std::vector<glm::vec2> keys;  // sorted by time
    float evaluate(float t) const;
    static BlendCurve linear() { return {{{0, 0}, {1, 1}}}; }
};

}  // namespace qm
