#pragma once
// The joint angles of a humanoid (degrees, Euler x pitch / y yaw / z roll, relative to the
// standing pose) plus the hips' offset, in the body's own metres (a 1.75 m body; the renderer
// scales to the real height). An animator writes one per frame; the helpers make the stock poses.
//
// Signs: a negative x swings a limb forward (+Z) and lifts a foot's toe; a positive lower-leg x
// bends the knee; a positive spine x leans forward; an outward roll is negative z on the left,
// positive z on the right.
#include <glm/glm.hpp>

#include "engine/anim/Pose.h"

namespace qm {

// The bones of the 1.75 m body, shared by the poses (whose legs are solved to reach the floor)
// and the renderer (which draws them).
struct HumanoidSkeleton {
    static constexpr float kHeight = 1.75f;
    static constexpr float kHipHeight = 0.93f;  // hip joints over the soles, standing
    static constexpr float kHipSide = 0.09f;    // hip joint from the middle
    static constexpr float kThigh = 0.43f, kShin = 0.42f;
    static constexpr float kAnkle = 0.08f;       // ankle over the sole
    static constexpr float kHeel = 0.06f, kToe = 0.17f;  // the sole's ends behind and before the ankle
    static constexpr float kWaist = 0.10f;       // spine joint over the hips
    static constexpr float kShoulderRise = 0.40f, kShoulderSide = 0.185f;  // from the spine joint
    static constexpr float kNeckRise = 0.45f;    // neck joint over the spine joint
    static constexpr float kUpperArm = 0.28f, kForearm = 0.25f;
    static constexpr float kHandReach = 0.055f;  // wrist to the middle of the hand
    static constexpr float kSeatHeight = 0.46f;  // a chair's seat, for poses drawn without one
    // Ground covered by one walk cycle (a stride of each leg) at a natural pace.
    static constexpr float kCycleMetres = 1.45f;
};

struct HumanoidPose {
    glm::vec3 hipsOffset{0};
    glm::vec3 spine{0}, head{0};
    glm::vec3 leftUpperArm{0}, leftLowerArm{0}, rightUpperArm{0}, rightLowerArm{0};
    glm::vec3 leftUpperLeg{0}, leftLowerLeg{0}, rightUpperLeg{0}, rightLowerLeg{0};
    glm::vec3 leftFoot{0}, rightFoot{0};

    // How a body is moving, as its renderer measures it: walks and stands drawn from it keep the
    // feet to the ground at any pace, instead of following the clip's clock.
    struct Gait {
        float phase = 0;                                // cycles
        float stride = HumanoidSkeleton::kCycleMetres;  // body metres a cycle (see walk)
        float weight = 0;                               // 0: standing still; 1: walking or turning
        glm::vec2 twist{0};  // degrees each leg (left, right) is turned about the upright (walk)
    };

    static HumanoidPose standing() { return {}; }
    // phase in cycles (one stride of each leg per cycle); `stride` the ground the body covers in
    // one cycle, body metres. A planted foot keeps its place on the ground while the body moves
    // by exactly that; a stride of 0 steps on the spot (turning round). `twist` turns each leg
    // about the upright, degrees (left, right): a planted foot keeps its heading while the body
    // turns over it.
    static HumanoidPose walk(float phase, float stride = HumanoidSkeleton::kCycleMetres, glm::vec2 twist = {0, 0});
    // How far through its swing a foot is at `phase` of walk(), 0..1; negative while planted.
    static float swing(bool left, float phase);
    static HumanoidPose idle(float seconds);
    // Hips on a seat `seatHeight` body metres high, feet on the floor before it.
    static HumanoidPose sitting(float seatHeight = HumanoidSkeleton::kSeatHeight);
    static HumanoidPose talking(float seconds);
    static HumanoidPose pickingUp(float seconds);
    static HumanoidPose givingMoney(float seconds);
    static HumanoidPose holdingCards(float seconds, float seatHeight = HumanoidSkeleton::kSeatHeight);
    static HumanoidPose playingCard(float seconds, float seatHeight = HumanoidSkeleton::kSeatHeight);
    static HumanoidPose cheering(float seconds);
    static HumanoidPose sulking(float seconds);
    // The body for an animator pose at `seconds` into it (walk cycles at 1.3 s per stride pair).
    static HumanoidPose of(Pose pose, float seconds, float seatHeight = HumanoidSkeleton::kSeatHeight);
    // An animator's sample, cross-fade included. With a gait, its walks and stands are the gait's.
    static HumanoidPose of(const PoseSample& sample, float seatHeight = HumanoidSkeleton::kSeatHeight,
                           const Gait* gait = nullptr);
    // Component-wise mix, for cross-fades.
    static HumanoidPose mix(const HumanoidPose& a, const HumanoidPose& b, float t);

    // Bends one leg so that its ankle comes to `ankle` (z forward, y up, body metres, relative to
    // the hip joint of the standing body, hipsOffset included), its sole pitched by `footPitch`
    // degrees against the ground (negative: toe up).
    void placeFoot(bool left, glm::vec2 ankle, float footPitch = 0);
};

}  // namespace qm
