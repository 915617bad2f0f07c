#pragma once
// How the camera brain moves from one virtual camera to the next.
#include "engine/render/BlendCurve.h"

namespace qm {

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2;          // seconds; ignored by Cut
    BlendCurve customCurve;  // used by Custom: weight of the new camera over 0..1

    static CameraBlend cut() { return {BlendStyle::Cut, 0, {}}; }
    static CameraBlend easeInOut(float seconds) { return {BlendStyle::EaseInOut, seconds, {}}; }
    static CameraBlend custom(BlendCurve curve, float seconds) {
        return {BlendStyle::Custom, seconds, std::move(curve)};
    }

    bool isCut() const { return style == BlendStyle::Cut || time <= 0; }
    // Weight of the incoming camera after `elapsed` seconds: 0 at the start, 1 when done.
    float weight(float elapsed) const;
};

}  // namespace qm
