#include "engine/render/BlendCurve.h"

#include <algorithm>

namespace qm {

float BlendCurve::evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    size_t i = 1;
    while (i < keys.size() && keys[i].x < t) ++i;
    glm::vec2 a = keys[i - 1], b = keys[i];
    float span = b.x - a.x;
    if (span <= 1e-6f) return b.y;
    auto slope = [&](size_t k) {
        if (k == 0 || k + 1 >= keys.size()) {
            size_t n = k == 0 ? 1 : k - 1;
            float dx = keys[k].x - keys[n].x;
            return dx != 0 ? (keys[k].y - keys[n].y) / dx : 0.0f;
        }
        float dx = keys[k + 1].x - keys[k - 1].x;
        return dx != 0 ? (keys[k + 1].y - keys[k - 1].y) / dx : 0.0f;
    };
    float s = (t - a.x) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.y + h10 * span * slope(i - 1) + h01 * b.y + h11 * span * slope(i);
}

}  // namespace qm
