#include "engine/render/HumanoidPose.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace qm {

HumanoidPose HumanoidPose::walk(float phase) {
    float s = std::sin(phase * glm::two_pi<float>());
    float c = std::cos(phase * glm::two_pi<float>());
    HumanoidPose p;
    p.hipsOffset.y = 0.03f * std::abs(c) - 0.02f;
    p.leftUpperLeg.x = -28 * s;
    p.rightUpperLeg.x = 28 * s;
    p.leftLowerLeg.x = 35 * std::max(0.0f, c);
    p.rightLowerLeg.x = 35 * std::max(0.0f, -c);
    p.leftUpperArm.x = 22 * s;
    p.rightUpperArm.x = -22 * s;
    p.leftLowerArm.x = -15;
    p.rightLowerArm.x = -15;
    p.spine.y = 4 * s;
    return p;
}

HumanoidPose HumanoidPose::idle(float t) {
    HumanoidPose p;
    float b = std::sin(t * 1.7f);
    p.spine.x = 1.5f * b;
    p.head.y = 6 * std::sin(t * 0.4f);
    p.leftUpperArm.z = -4 - b;
    p.rightUpperArm.z = 4 + b;
    return p;
}

HumanoidPose HumanoidPose::sitting() {
    HumanoidPose p;
    p.hipsOffset = {0, -0.42f, -0.05f};
    p.leftUpperLeg.x = p.rightUpperLeg.x = -90;
    p.leftLowerLeg.x = p.rightLowerLeg.x = 90;
    p.leftUpperArm.x = p.rightUpperArm.x = -35;
    p.leftLowerArm.x = p.rightLowerArm.x = -40;
    return p;
}

HumanoidPose HumanoidPose::talking(float t) {
    HumanoidPose p = idle(t);
    p.rightUpperArm.x = -30 + 10 * std::sin(t * 3.1f);
    p.rightLowerArm.x = -50 + 15 * std::sin(t * 4.3f);
    p.head.x = 4 * std::sin(t * 5.0f);
    return p;
}

HumanoidPose HumanoidPose::mix(const HumanoidPose& a, const HumanoidPose& b, float t) {
    HumanoidPose p;
    p.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, t);
    p.spine = glm::mix(a.spine, b.spine, t);
    p.head = glm::mix(a.head, b.head, t);
    p.leftUpperArm = glm::mix(a.leftUpperArm, b.leftUpperArm, t);
    p.leftLowerArm = glm::mix(a.leftLowerArm, b.leftLowerArm, t);
    p.rightUpperArm = glm::mix(a.rightUpperArm, b.rightUpperArm, t);
    p.rightLowerArm = glm::mix(a.rightLowerArm, b.rightLowerArm, t);
    p.leftUpperLeg = glm::mix(a.leftUpperLeg, b.leftUpperLeg, t);
    p.leftLowerLeg = glm::mix(a.leftLowerLeg, b.leftLowerLeg, t);
    p.rightUpperLeg = glm::mix(a.rightUpperLeg, b.rightUpperLeg, t);
    p.rightLowerLeg = glm::mix(a.rightLowerLeg, b.rightLowerLeg, t);
    return p;
}

}  // namespace qm
