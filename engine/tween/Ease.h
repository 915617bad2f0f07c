#pragma once
// Easing curves: map a linear progress t in [0, 1] to the shaped progress a tween applies.
// Back curves overshoot (out-back rises past 1 before settling), elastic and bounce oscillate.

namespace qm {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses unless told otherwise ("the default ease" of the game's animations).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back curves (about 10 % past the end for out-back).
inline constexpr float kBackOvershoot = 1.70158f;

// Shaped progress for t in [0, 1]; t outside is clamped. Every curve gives 0 at 0 and 1 at 1.
float evaluateEase(Ease ease, float t);

}  // namespace qm
