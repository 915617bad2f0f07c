#include "engine/render/HumanoidPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace qm {

namespace {
using Sk = HumanoidSkeleton;

float poseDegrees(float radians) {
    return radians * 180.0f / glm::pi<float>();
}
float easeStep(float t) {
    return t * t * (3 - 2 * t);
}

// The walk's share of a cycle each foot spends on the ground: a little over half, so both feet
// are down for a moment at every step, as in a walk (a run has none).
constexpr float kStanceShare = 0.6f;
}  // namespace

void HumanoidPose::placeFoot(bool left, glm::vec2 ankle, float footPitch) {
    // Two bones in the leg's plane, the knee bending forward. A limb at x degrees points along
    // (0, -cos x, -sin x).
    const float reach = Sk::kThigh + Sk::kShin;
    float d = std::clamp(glm::length(ankle), 0.05f, reach * 0.9999f);
    float line = std::atan2(-ankle.x, -ankle.y);
    float atHip = std::acos(std::clamp((Sk::kThigh * Sk::kThigh + d * d - Sk::kShin * Sk::kShin) /
                                           (2 * Sk::kThigh * d),
                                       -1.0f, 1.0f));
    float atKnee = std::acos(std::clamp((Sk::kThigh * Sk::kThigh + Sk::kShin * Sk::kShin - d * d) /
                                            (2 * Sk::kThigh * Sk::kShin),
                                        -1.0f, 1.0f));
    float thigh = poseDegrees(line - atHip);
    float knee = 180 - poseDegrees(atKnee);
    glm::vec3& upper = left ? leftUpperLeg : rightUpperLeg;
    glm::vec3& lower = left ? leftLowerLeg : rightLowerLeg;
    glm::vec3& foot = left ? leftFoot : rightFoot;
    upper.x = thigh;
    lower.x = knee;
    foot.x = footPitch - thigh - knee;  // the sole keeps its pitch whatever the leg does
}

// How far the heel is up when the ankle is `rise` over where it stands: the foot rolls over its
// toe, which stays on the floor (degrees, toe down).
float heelUp(float rise) {
    const float r = std::sqrt(Sk::kToe * Sk::kToe + Sk::kAnkle * Sk::kAnkle);
    const float lean = std::atan2(Sk::kAnkle, Sk::kToe);
    return poseDegrees(std::asin(std::min(1.0f, (Sk::kAnkle + rise) / r)) - lean);
}

float HumanoidPose::swing(bool left, float phase) {
    float u = phase + (left ? -0.25f : 0.25f);
    u -= std::floor(u);
    return u < kStanceShare ? -1.0f : (u - kStanceShare) / (1 - kStanceShare);
}

HumanoidPose HumanoidPose::walk(float phase, float stride, glm::vec2 twist) {
    HumanoidPose p;
    stride = std::max(stride, 0.0f);
    // A planted foot comes down a little ahead of the hips and leaves further behind them, its
    // heel rising over the toe before it goes.
    const float travel = kStanceShare * stride;
    const float plant = 0.4f * travel;
    const float pace = std::min(stride / Sk::kCycleMetres, 1.0f);
    const float lift = 0.05f + 0.04f * pace;
    const float legReach = (Sk::kThigh + Sk::kShin) * 0.995f;
    auto legHeight = [&](float z) { return std::sqrt(std::max(legReach * legReach - z * z, 0.0f)); };
    struct Foot {
        float z, y, pitch;  // the ankle before the hip joint and over its standing height; toe down
    };
    // The heel may be up by this much at `t` (0..1) through the stance.
    auto heelRoom = [&](float t) { return 0.1f * pace * easeStep(std::clamp((t - 0.5f) / 0.5f, 0.0f, 1.0f)); };
    auto toeAt = [&](float t) { return plant - travel * t; };  // the planted toe's place less kToe
    // How high the hips can ride over a foot planted at `t`.
    auto ride = [&](float t) { return Sk::kAnkle + heelRoom(t) + legHeight(toeAt(t)); };
    auto planted = [&](float t, float hip) {
        Foot f{toeAt(t), 0, 0};
        // The foot rolls about its toe: the higher the heel, the further forward the ankle.
        for (int i = 0; i < 2; ++i) {
            f.y = std::clamp(hip - legHeight(f.z) - Sk::kAnkle, 0.0f, heelRoom(t));
            f.pitch = heelUp(f.y);
            const float a = glm::radians(f.pitch);
            f.z = toeAt(t) + Sk::kToe - (Sk::kToe * std::cos(a) - Sk::kAnkle * std::sin(a));
        }
        return f;
    };
    auto hipFor = [&](float uLeft, float uRight) {
        float hip = Sk::kHipHeight - 0.01f;
        for (float u : {uLeft, uRight})
            if (u < kStanceShare) hip = std::min(hip, ride(u / kStanceShare));
        return hip;
    };
    auto wrap = [](float u) { return u - std::floor(u); };
    // At phase 0.25 the left heel comes down and the right foot is about to push off.
    const float uLeft = wrap(phase - 0.25f), uRight = wrap(phase + 0.25f);
    const float hip = hipFor(uLeft, uRight);
    // Where a foot leaves the floor, for the swing to start from.
    const Foot off = planted(1, hipFor(kStanceShare - 1e-4f, wrap(kStanceShare + 0.5f)));
    auto at = [&](float u) {
        if (u < kStanceShare) return planted(u / kStanceShare, hip);
        const float s = (u - kStanceShare) / (1 - kStanceShare), k = easeStep(s), up = std::sin(s * glm::pi<float>());
        return Foot{glm::mix(off.z, plant, k), off.y * (1 - k) + lift * up, off.pitch * (1 - k) - 10 * up};
    };
    p.hipsOffset.y = hip - Sk::kHipHeight;
    const Foot l = at(uLeft), r = at(uRight);
    p.placeFoot(true, {l.z, l.y + Sk::kAnkle - hip}, l.pitch);
    p.placeFoot(false, {r.z, r.y + Sk::kAnkle - hip}, r.pitch);
    p.leftUpperLeg.y = twist.x;
    p.rightUpperLeg.y = twist.y;

    // The arms swing against the legs, the elbows a little more on the forward swing.
    const float c = std::cos(uLeft * glm::two_pi<float>());  // 1: the left leg forward
    const float k = pace;
    p.leftUpperArm = {20 * k * c, 0, -6};
    p.rightUpperArm = {-20 * k * c, 0, 6};
    p.leftLowerArm.x = -12 - 10 * k * std::max(0.0f, -c);
    p.rightLowerArm.x = -12 - 10 * k * std::max(0.0f, c);
    p.spine = {3 * k, 5 * k * c, 0};  // shoulders turn against the hips
    p.head.y = -4 * k * c;
    return p;
}

HumanoidPose HumanoidPose::idle(float t) {
    HumanoidPose p;
    float b = std::sin(t * 1.7f);
    p.spine.x = 1.5f * b;
    p.head.y = 6 * std::sin(t * 0.4f);
    p.leftUpperArm = {2, 0, -6 - b};
    p.rightUpperArm = {2, 0, 6 + b};
    p.leftLowerArm.x = p.rightLowerArm.x = -10;
    return p;
}

HumanoidPose HumanoidPose::sitting(float seatHeight) {
    HumanoidPose p;
    // The hip joints sit the seat of the trousers' depth over the seat, a little behind its middle.
    const float hip = seatHeight + 0.1f;
    p.hipsOffset = {0, hip - Sk::kHipHeight, -0.06f};
    p.placeFoot(true, {0.4f, Sk::kAnkle - hip});
    p.placeFoot(false, {0.4f, Sk::kAnkle - hip});
    p.leftUpperLeg.z = 4;
    p.rightUpperLeg.z = -4;  // knees a little apart
    p.spine.x = 6;
    p.leftUpperArm = {-25, 0, -8};
    p.rightUpperArm = {-25, 0, 8};
    p.leftLowerArm.x = p.rightLowerArm.x = -55;
    return p;
}

HumanoidPose HumanoidPose::talking(float t) {
    HumanoidPose p = idle(t);
    p.rightUpperArm.x = -30 + 10 * std::sin(t * 3.1f);
    p.rightLowerArm.x = -50 + 15 * std::sin(t * 4.3f);
    p.leftLowerArm.x = -25 + 8 * std::sin(t * 2.3f);
    p.head.x = 4 * std::sin(t * 5.0f);
    return p;
}

HumanoidPose HumanoidPose::pickingUp(float t) {
    HumanoidPose p;
    float k = std::min(1.0f, t * 2.5f);  // bends down over 0.4 s, then holds
    p.spine.x = 40 * k;
    p.head.x = -15 * k;  // eyes on the shelf
    p.leftUpperArm.x = p.rightUpperArm.x = -55 * k;
    p.leftLowerArm.x = p.rightLowerArm.x = -20 * k;
    // Knees bend and the hips drop and go back; the feet stay where they stood.
    p.hipsOffset = {0, -0.12f * k, -0.08f * k};
    const float hip = Sk::kHipHeight + p.hipsOffset.y;
    p.placeFoot(true, {0.08f * k, Sk::kAnkle - hip});
    p.placeFoot(false, {0.08f * k, Sk::kAnkle - hip});
    return p;
}

HumanoidPose HumanoidPose::givingMoney(float t) {
    HumanoidPose p = idle(t);
    float k = std::min(1.0f, t * 3.0f);
    p.rightUpperArm = {-55 * k, 0, 6 + 4 * k};
    p.rightLowerArm.x = -35 * k;
    p.spine.x = 6 * k;
    return p;
}

HumanoidPose HumanoidPose::holdingCards(float t, float seatHeight) {
    HumanoidPose p = sitting(seatHeight);
    p.leftUpperArm = {-30, 0, -6};
    p.rightUpperArm = {-30, 0, 6};
    p.leftLowerArm.x = p.rightLowerArm.x = -70;
    p.head.x = 14 + 2 * std::sin(t);
    return p;
}

HumanoidPose HumanoidPose::playingCard(float t, float seatHeight) {
    HumanoidPose p = holdingCards(t, seatHeight);
    float k = std::sin(std::min(1.0f, t) * glm::pi<float>());  // reach out and back over 1 s
    p.rightUpperArm.x = -30 - 35 * k;
    p.rightLowerArm.x = -70 + 50 * k;
    p.spine.x = 6 + 10 * k;
    return p;
}

HumanoidPose HumanoidPose::cheering(float t) {
    HumanoidPose p;
    float b = std::abs(std::sin(t * 6));
    p.leftUpperArm.z = -150 - 10 * b;
    p.rightUpperArm.z = 150 + 10 * b;
    p.leftLowerArm.x = p.rightLowerArm.x = -20;
    // A bounce on the toes: knees give, the feet stay on the floor.
    p.hipsOffset.y = -0.04f * b;
    const float hip = Sk::kHipHeight + p.hipsOffset.y;
    p.placeFoot(true, {0, Sk::kAnkle - hip});
    p.placeFoot(false, {0, Sk::kAnkle - hip});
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

HumanoidPose HumanoidPose::of(Pose pose, float t, float seatHeight) {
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
            return sitting(seatHeight);
        case Pose::CardHold:
            return holdingCards(t, seatHeight);
        case Pose::PlayCard:
            return playingCard(t, seatHeight);
        case Pose::Win:
            return cheering(t);
        case Pose::Lose:
            return sulking(t);
        case Pose::Talk:
            return talking(t);
    }
    return standing();
}

HumanoidPose HumanoidPose::of(const PoseSample& s, float seatHeight, const Gait* gait) {
    auto one = [&](Pose p) {
        if (gait && (p == Pose::Walk || p == Pose::Idle))
            return mix(idle(s.time), walk(gait->phase, gait->stride, gait->twist), gait->weight);
        return of(p, s.time, seatHeight);
    };
    HumanoidPose now = one(s.pose);
    if (s.blend >= 1 || s.previous == s.pose) return now;
    return mix(one(s.previous), now, s.blend);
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
    p.leftFoot = glm::mix(a.leftFoot, b.leftFoot, t);
    p.rightFoot = glm::mix(a.rightFoot, b.rightFoot, t);
    return p;
}

}  // namespace qm
