/*
 * Turns elapsed time into an eased blend weight; a cut counts as finished from the start.
 */
#include "engine/render/CameraBlend.h"

#include <algorithm>
#include <cmath>

namespace qm {

float CameraBlend::weight(float elapsed) const {
    if (isCut()) return 1;
    // isCut() has already returned for a time of 0 or less, so the divisor is positive here.
    float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            return t * t * (3 - 2 * t);
        case BlendStyle::EaseIn:
            return t * t;
        case BlendStyle::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut:
            return 1 - std::pow(1 - t, 3.0f);
        case BlendStyle::Custom:
            // Keeps the weight within 0..1 whatever the curve returns.
            return std::clamp(customCurve.evaluate(t), 0.0f, 1.0f);
    }
    return t;
}

}  // namespace qm
