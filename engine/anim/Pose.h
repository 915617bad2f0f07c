#pragma once
// The body poses the renderer draws procedurally. An animator state names one of them; the
// renderer reads Animator::pose() (pose, time into it, and the pose it is blending from).
#include <string_view>

namespace qm {

enum class Pose { Idle, Walk, PickUp, GiveMoney, Sit, CardHold, PlayCard, Win, Lose, Talk };

std::string_view poseName(Pose p);

struct PoseSample {
    Pose pose = Pose::Idle;
    float time = 0;            // seconds into the current state
    float normalizedTime = 0;  // time / clip length; grows past 1 on loops and held ends
    Pose previous = Pose::Idle;
    float blend = 1;  // weight of `pose` against `previous` during a cross-fade (1: done)
};

}  // namespace qm
