/*
 * Computes shaped progress from linear progress with one closed formula per curve. Input is
 * clamped and the two ends return early, so the formulas only handle values strictly between 0 and
 * 1. Elastic and bounce have one base function each; their other variants mirror it or join two
 * half-size copies at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness. Since n is d squared, the first reaches 1 at t = 1/d; the
// later ones touch 1 where they meet and dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second
// arc gives 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inElastic(float t) {
    // The in-out variant passes exactly 1 here at its midpoint, and returning it unchanged makes
    // the halves meet at 0.5.
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

}  // namespace

float evaluateEase(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0.0f || t == 1.0f) return t;  // exact ends, whatever the curve's rounding
    constexpr float s = kBackOvershoot;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half is the first turned about the midpoint: t = 0.75 gives 1 - 0.25 / 2
            // = 0.875, and t = 0.25 gives 0.125.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // At 0 this formula would give 2^-10, about 0.001, so an exact start depends on the
            // early return above.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // Goes below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088. Callers must
            // accept values outside 0 to 1.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the larger factor keeps the overshoot near
            // 0.1, as in the one-sided curves.
            constexpr float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return 1 - inElastic(1 - t);
        case Ease::InOutElastic:
            return t < 0.5f ? inElastic(2 * t) / 2 : 1 - inElastic(2 - 2 * t) / 2;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value that matches no enumerator, which is then treated as linear.
    return t;
}

}  // namespace qm
