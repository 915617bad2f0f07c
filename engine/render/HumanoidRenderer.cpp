#include "engine/render/HumanoidRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/HumanoidShapes.h"
#include "engine/render/RenderSystem.h"

namespace qm {

namespace {
using Sk = HumanoidSkeleton;


glm::mat4 joint(glm::mat4 parent, glm::vec3 at, glm::vec3 eulerDegrees) {
    return parent * glm::translate(glm::mat4(1), at) * glm::mat4_cast(eulerToQuat(eulerDegrees));
}
glm::mat4 place(glm::mat4 m, glm::vec3 at, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(m, at), scale);
}
glm::vec3 matrixOrigin(const glm::mat4& m) {
    return glm::vec3(m[3]);
}

bool isSeated(Pose p) {
    return p == Pose::Sit || p == Pose::CardHold || p == Pose::PlayCard;
}

// A bone matrix (uniform scale k) whose -Y runs from `from` to `to`, its Z turned towards `facing`.
glm::mat4 boneBetween(glm::vec3 from, glm::vec3 to, glm::vec3 facing, float k) {
    glm::vec3 y = from - to;
    float len = glm::length(y);
    y = len > 1e-6f ? y / len : glm::vec3(0, 1, 0);
    glm::vec3 x = glm::cross(y, facing);
    if (glm::length(x) < 1e-4f) x = glm::cross(y, glm::vec3(1, 0, 0));
    x = glm::normalize(x);
    glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1);
    m[0] = glm::vec4(x * k, 0);
    m[1] = glm::vec4(y * k, 0);
    m[2] = glm::vec4(z * k, 0);
    m[3] = glm::vec4(from, 1);
    return m;
}

// Bends an arm so that the middle of its hand comes to `target`, the elbow towards where the
// posed elbow was (so a grip eased in from nothing starts from the posed arm).
void reachArm(glm::mat4& shoulder, glm::mat4& elbow, glm::vec3 target, glm::vec3 facing, float k) {
    const glm::vec3 s = matrixOrigin(shoulder);
    const float a = Sk::kUpperArm * k, b = (Sk::kForearm + Sk::kHandReach) * k;
    glm::vec3 toTarget = target - s;
    float d = glm::length(toTarget);
    if (d < 1e-5f) return;
    const glm::vec3 dir = toTarget / d;
    d = std::clamp(d, std::abs(a - b) + 1e-3f, (a + b) * 0.999f);
    glm::vec3 pole = matrixOrigin(elbow) - s;
    pole -= dir * glm::dot(pole, dir);
    if (glm::length(pole) < 1e-5f) pole = -glm::vec3(shoulder[1]);
    pole = glm::normalize(pole);
    const float atShoulder = std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f));
    const glm::vec3 e = s + a * (std::cos(atShoulder) * dir + std::sin(atShoulder) * pole);
    const glm::vec3 hand = s + dir * d;
    shoulder = boneBetween(s, e, facing, k);
    elbow = boneBetween(e, hand, facing, k);
}
}  // namespace

// The joints of the body as drawn this frame (world matrices, scaled to the height).
struct HumanoidRenderer::Bones {
    glm::mat4 hips, spine, neck;
    glm::mat4 shoulder[2], elbow[2];  // [0] left, [1] right
    glm::mat4 hip[2], knee[2], ankle[2];
    float shoulderWidth = 1, hipWidth = 1;

    glm::vec3 hand(int i) const { return glm::vec3(elbow[i] * glm::vec4(0, -Sk::kForearm - Sk::kHandReach, 0, 1)); }
};

HumanoidPose HumanoidRenderer::currentPose(float& seatedWeight) const {
    seatedWeight = 0;
    if (followAnimator)
        if (const Animator* a = gameObject().getComponent<Animator>();
            a && a->isActiveAndEnabled() && a->controller) {
            PoseSample s = a->pose();
            const float blend = s.previous == s.pose ? 1.0f : s.blend;
            seatedWeight = (isSeated(s.pose) ? blend : 0.0f) + (isSeated(s.previous) ? 1 - blend : 0.0f);
            return HumanoidPose::of(s, seatHeight * Sk::kHeight / height, &gait_);
        }
    return pose;
}

HumanoidRenderer::Bones HumanoidRenderer::bones() const {
    float seatedWeight = 0;
    const HumanoidPose p = currentPose(seatedWeight);
    const float k = height / Sk::kHeight;
    const Transform& t = const_cast<HumanoidRenderer*>(this)->transform();
    glm::vec3 at = t.position();
    if (ground) at.y = *ground;
    if (const GameObject* s = seat.get(); s && onSeat_ > 0) {
        const glm::vec3 place = s->transform().position();
        at.x = glm::mix(at.x, place.x, onSeat_);
        at.z = glm::mix(at.z, place.z, onSeat_);
    }
    const glm::mat4 root = glm::scale(glm::translate(glm::mat4(1), at) * glm::mat4_cast(t.rotation()), glm::vec3(k));
    const glm::vec3 facing = glm::vec3(root[2]);

    Bones b;
    b.shoulderWidth = 1 - 0.08f * figure;
    b.hipWidth = 1 + 0.06f * figure;
    b.hips = glm::translate(root, glm::vec3(0, Sk::kHipHeight, 0) + p.hipsOffset);
    b.spine = joint(b.hips, {0, Sk::kWaist, 0}, p.spine);
    b.neck = joint(b.spine, {0, Sk::kNeckRise, 0}, p.head);
    const glm::vec3 upperArm[2] = {p.leftUpperArm, p.rightUpperArm}, lowerArm[2] = {p.leftLowerArm, p.rightLowerArm};
    const glm::vec3 upperLeg[2] = {p.leftUpperLeg, p.rightUpperLeg}, lowerLeg[2] = {p.leftLowerLeg, p.rightLowerLeg};
    const glm::vec3 foot[2] = {p.leftFoot, p.rightFoot};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        b.shoulder[i] =
            joint(b.spine, {side * Sk::kShoulderSide * b.shoulderWidth * build, Sk::kShoulderRise, 0}, upperArm[i]);
        b.elbow[i] = joint(b.shoulder[i], {0, -Sk::kUpperArm, 0}, lowerArm[i]);
        b.hip[i] = joint(b.hips, {side * Sk::kHipSide * b.hipWidth * build, 0, 0}, upperLeg[i]);
        b.knee[i] = joint(b.hip[i], {0, -Sk::kThigh, 0}, lowerLeg[i]);
        b.ankle[i] = joint(b.knee[i], {0, -Sk::kShin, 0}, foot[i]);
    }
    const glm::quat turn = t.rotation();
    for (const Grip& g : grips) {
        const GameObject* item = g.item.get();
        if (g.carried || g.weight <= 0 || !item) continue;
        const int i = g.leftHand ? 0 : 1;
        const glm::vec3 posed = b.hand(i);
        const glm::vec3 want = item->transform().position() + turn * g.offset;
        reachArm(b.shoulder[i], b.elbow[i], glm::mix(posed, want, g.weight), facing, k);
    }
    return b;
}

glm::vec3 HumanoidRenderer::handPosition(bool left) const {
    return bones().hand(left ? 0 : 1);
}

void HumanoidRenderer::solePoints(glm::vec3 heel[2], glm::vec3 toe[2]) const {
    const Bones b = bones();
    for (int i = 0; i < 2; ++i) {
        heel[i] = glm::vec3(b.ankle[i] * glm::vec4(0, -Sk::kAnkle, -Sk::kHeel, 1));
        toe[i] = glm::vec3(b.ankle[i] * glm::vec4(0, -Sk::kAnkle, Sk::kToe, 1));
    }
}

void HumanoidRenderer::buildParts(std::vector<Part>& out) const {
    const HumanoidShapes& m = HumanoidShapes::get();
    const Bones b = bones();
    const glm::vec4 eyeColor(0.12f, 0.08f, 0.06f, 1);
    const glm::vec3 girth(build, 1, build);
    const float torsoWidth = 1 - 0.08f * figure;

    out.push_back({m.pelvis, place(b.hips, {0, 0.01f, -0.005f}, girth * glm::vec3(b.hipWidth, 1, 1)), trousersColor});
    out.push_back({m.torso, place(b.spine, {0, 0, 0}, girth * glm::vec3(torsoWidth, 1, 1)), shirtColor});
    out.push_back({m.neck, place(b.spine, {0, Sk::kNeckRise - 0.01f, 0}), skinColor});

    const glm::mat4 head = place(b.neck, {0, 0.135f, 0.01f});
    out.push_back({m.head, head, skinColor});
    auto feature = [&](glm::vec3 at, glm::vec3 radii, glm::vec4 colour) {
        out.push_back({m.feature, place(head, at, radii), colour});
    };
    feature({0, -0.005f, 0.098f}, {0.014f, 0.024f, 0.02f}, skinColor);  // nose
    feature({0, -0.045f, 0.086f}, {0.024f, 0.007f, 0.01f}, skinColor * glm::vec4(0.7f, 0.45f, 0.45f, 1));  // mouth
    for (float side : {-1.0f, 1.0f}) {
        feature({side * 0.032f, 0.02f, 0.085f}, glm::vec3(0.0105f), eyeColor);
        feature({side * 0.034f, 0.043f, 0.084f}, {0.022f, 0.006f, 0.008f}, hairColor);  // brow
        feature({side * 0.084f, 0.0f, -0.005f}, {0.012f, 0.026f, 0.018f}, skinColor);   // ear
    }
    const float cap = hair == HairStyle::Curly ? 1.1f : hair == HairStyle::Buzz ? 0.96f : 1.0f;
    out.push_back({m.hairCap, place(head, {0, 0.035f, -0.014f}, glm::vec3(cap)), hairColor});
    switch (hair) {
        case HairStyle::Long:
            out.push_back({m.hairLong, place(head, {0, -0.07f, -0.055f}), hairColor});
            break;
        case HairStyle::Ponytail:
            out.push_back({m.ponytail, joint(head, {0, -0.02f, -0.105f}, {-25, 0, 0}) *
                                           glm::translate(glm::mat4(1), {0, -0.06f, 0}),
                           hairColor});
            break;
        case HairStyle::Bun:
            feature({0, 0.075f, -0.085f}, glm::vec3(0.045f), hairColor);
            break;
        default:
            break;
    }
    if (beard) out.push_back({m.beard, place(head, {0, -0.065f, 0.035f}), hairColor});

    const glm::vec3 limb(build, 1, build);
    for (int i = 0; i < 2; ++i) {
        out.push_back({m.upperArm, place(b.shoulder[i], {0, -0.135f, 0}, limb), shirtColor});
        out.push_back({m.forearm, place(b.elbow[i], {0, -0.12f, 0}, limb), longSleeves ? shirtColor : skinColor});
        out.push_back({m.hand, place(b.elbow[i], {0, -Sk::kForearm - Sk::kHandReach, 0}), skinColor});
        out.push_back({m.thigh, place(b.hip[i], {0, -0.2f, 0}, limb), trousersColor});
        out.push_back({m.shin, place(b.knee[i], {0, -0.2f, 0}, limb), trousersColor});
        out.push_back({m.shoe, place(b.ankle[i], {0, HumanoidShapes::kShoeHeight * 0.5f - Sk::kAnkle,
                                                  (HumanoidShapes::kShoeHeel + HumanoidShapes::kShoeToe) * 0.5f}),
                       shoeColor});
    }
}

void HumanoidRenderer::followMotion(float dt) {
    const Transform& t = transform();
    const glm::vec3 at = t.position();
    glm::vec3 forward = t.rotation() * glm::vec3(0, 0, 1);
    forward.y = 0;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    if (!tracking_) {
        tracking_ = true;
        lastPosition_ = at;
        lastForward_ = forward;
        return;
    }
    glm::vec3 moved = at - lastPosition_;
    moved.y = 0;
    float metres = glm::length(moved);
    // Signed about the upright (+Z towards +X positive), as a leg's yaw is.
    float turned = glm::degrees(std::atan2(glm::cross(lastForward_, forward).y, glm::dot(lastForward_, forward)));
    lastPosition_ = at;
    lastForward_ = forward;
    if (metres > 0.5f) metres = 0;          // put back somewhere, not walked
    if (std::abs(turned) > 90) turned = 0;  // set round at once
    const float degrees = std::abs(turned);
    const float k = height / Sk::kHeight;
    // A turn on the spot takes a cycle of small steps (two) per 100 degrees, so that a planted foot
    // is turned no more than a leg can be (60 degrees) before it lifts.
    constexpr float kTurnDegreesPerCycle = 100;
    const float cycles = metres / (Sk::kCycleMetres * k) + degrees / kTurnDegreesPerCycle;
    gait_.phase = std::fmod(gait_.phase + cycles, 1.0f);
    if (cycles > 1e-6f) {
        // The ground a cycle covers at this frame's mix of walking and turning: exactly what a
        // planted foot must travel back for it not to slide.
        gait_.stride = metres / k / cycles;
    }
    // A planted foot keeps its heading while the body turns over it on the spot; a lifted one
    // swings back to the body's. (Walking round a corner the stride itself bends with the body.)
    const float onTheSpot = cycles > 1e-6f ? degrees / kTurnDegreesPerCycle / cycles : 0.0f;
    for (int i = 0; i < 2; ++i) {
        float& twist = i == 0 ? gait_.twist.x : gait_.twist.y;
        const float s = HumanoidPose::swing(i == 0, gait_.phase);
        if (s < 0) {
            twist = std::clamp(twist - turned * onTheSpot, -65.0f, 65.0f);
            twistAtLift_[i] = twist;
        } else {
            twist = twistAtLift_[i] * (1 - s * s * (3 - 2 * s));
        }
    }
    const bool moving = dt > 0 && (metres / dt > 0.05f || degrees / dt > 20);
    gait_.weight = std::clamp(gait_.weight + (moving ? dt : -dt) * 5, 0.0f, 1.0f);
}

void HumanoidRenderer::lateUpdate() {
    const float dt = engine().time().deltaTime;
    followMotion(dt);
    // Onto the seat as the sitting pose blends in; off it a little slower, so standing up at
    // once (a clip switched without a blend) does not jump.
    float seated = 0;
    currentPose(seated);
    onSeat_ = seated >= onSeat_ ? seated : std::max(seated, onSeat_ - dt * 3.5f);
    bool carries = false;
    for (Grip& g : grips) {
        const GameObject* item = g.item.get();
        const bool held = item && item->activeInHierarchy();
        // Carried items are in the hand at once; the hand goes over to an item in about 0.3 s.
        g.weight = g.carried ? (held ? 1.0f : 0.0f)
                             : std::clamp(g.weight + (held ? dt : -dt) * 3.5f, 0.0f, 1.0f);
        carries = carries || (g.carried && held);
    }
    if (!carries) return;
    const Bones b = bones();
    const glm::quat turn = transform().rotation();
    for (Grip& g : grips)
        if (GameObject* item = g.item.get(); g.carried && item && item->activeInHierarchy()) {
            item->transform().setPosition(b.hand(g.leftHand ? 0 : 1) + turn * g.offset);
        }
}

void HumanoidRenderer::onEnable() {
    tracking_ = false;
    gait_ = {};
    twistAtLift_[0] = twistAtLift_[1] = 0;
    onSeat_ = 0;
    engine().service<RenderSystem>().add(this);
}
void HumanoidRenderer::onDisable() {
    if (auto* rs = engine().findService<RenderSystem>()) rs->remove(this);
}

}  // namespace qm
