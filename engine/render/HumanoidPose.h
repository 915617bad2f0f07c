#pragma once
// The joint angles of a simple humanoid (degrees, Euler x pitch / y yaw / z roll, relative to
// the standing pose) plus the hips' offset in metres. An animator writes one per frame; the
// helpers make the stock poses.
#include <glm/glm.hpp>

#include "engine/anim/Pose.h"

namespace qm {

struct HumanoidPose {
    glm::vec3 hipsOffset{0};
    glm::vec3 spine{0}, head{0};
    glm::vec3 leftUpperArm{0}, leftLowerArm{0}, rightUpperArm{0}, rightLowerArm{0};
    glm::vec3 leftUpperLeg{0}, leftLowerLeg{0}, rightUpperLeg{0}, rightLowerLeg{0};

    static HumanoidPose standing() { return {}; }
    // phase in cycles (one stride of each leg per cycle)
    static HumanoidPose walk(float phase);
    static HumanoidPose idle(float seconds);
    static HumanoidPose sitting();
    static HumanoidPose talking(float seconds);
    static HumanoidPose pickingUp(float seconds);
    static HumanoidPose givingMoney(float seconds);
    static HumanoidPose holdingCards(float seconds);
    static HumanoidPose playingCard(float seconds);
    static HumanoidPose cheering(float seconds);
    static HumanoidPose sulking(float seconds);
    // The body for an animator pose at `seconds` into it (walk cycles at 1.3 s per stride pair).
    static HumanoidPose of(Pose pose, float seconds);
    // An animator's sample, cross-fade included.
    static HumanoidPose of(const PoseSample& sample);
    // Component-wise mix, for cross-fades.
    static HumanoidPose mix(const HumanoidPose& a, const HumanoidPose& b, float t);
};

}  // namespace qm
