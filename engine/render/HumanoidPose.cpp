#include "engine/render/HumanoidPose.h"

#include <algorithm>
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

HumanoidPose HumanoidPose::pickingUp(float t) {
    HumanoidPose p;
    float k = std::min(1.0f, t * 2.5f);  // bends down over 0.4 s, then holds
    p.spine.x = 45 * k;
    p.leftUpperArm.x = p.rightUpperArm.x = -60 * k;
    p.leftUpperLeg.x = p.rightUpperLeg.x = -25 * k;
    p.leftLowerLeg.x = p.rightLowerLeg.x = 40 * k;
    p.hipsOffset.y = -0.08f * k;
    return p;
}

HumanoidPose HumanoidPose::givingMoney(float t) {
    HumanoidPose p = idle(t);
    float k = std::min(1.0f, t * 3.0f);
    p.rightUpperArm.x = -70 * k;
    p.rightLowerArm.x = -15 * k;
    p.spine.x = 6 * k;
    return p;
}

HumanoidPose HumanoidPose::holdingCards(float t) {
    HumanoidPose p = sitting();
    p.leftUpperArm.x = p.rightUpperArm.x = -45;
    p.leftLowerArm.x = p.rightLowerArm.x = -60;
    p.head.x = 12 + 2 * std::sin(t);
    return p;
}

HumanoidPose HumanoidPose::playingCard(float t) {
    HumanoidPose p = holdingCards(t);
    float k = std::sin(std::min(1.0f, t) * glm::pi<float>());  // reach out and back over 1 s
    p.rightUpperArm.x = -45 - 30 * k;
    p.rightLowerArm.x = -60 + 45 * k;
    p.spine.x = 10 * k;
    return p;
}

HumanoidPose HumanoidPose::cheering(float t) {
    HumanoidPose p;
    float b = std::abs(std::sin(t * 6));
    p.leftUpperArm.z = -150 - 10 * b;
    p.rightUpperArm.z = 150 + 10 * b;
    p.hipsOffset.y = 0.04f * b;
    return p;
}

HumanoidPose HumanoidPose::sulking(float t) {
    HumanoidPose p = idle(t);
    p.head.x = 28;
    p.spine.x = 10;
    p.leftUpperArm.z = -2;
    p.rightUpperArm.z = 2;
    return p;
}

HumanoidPose HumanoidPose::of(Pose pose, float t) {
    switch (pose) {
        case Pose::Idle:
            return idle(t);
        case Pose::Walk:
            return walk(t / 1.3f);
        case Pose::PickUp:
            return pickingUp(t);
        case Pose::GiveMoney:
            return givingMoney(t);
        case Pose::Sit:
            return sitting();
        case Pose::CardHold:
            return holdingCards(t);
        case Pose::PlayCard:
            return playingCard(t);
        case Pose::Win:
            return cheering(t);
        case Pose::Lose:
            return sulking(t);
        case Pose::Talk:
            return talking(t);
    }
    return standing();
}

HumanoidPose HumanoidPose::of(const PoseSample& s) {
    HumanoidPose now = of(s.pose, s.time);
    if (s.blend >= 1 || s.previous == s.pose) return now;
    return mix(of(s.previous, s.time), now, s.blend);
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
