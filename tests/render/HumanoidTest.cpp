// Customers' bodies follow their animator.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/HumanoidRenderer.h"
#include "tests/support/Frame.h"

namespace {

float lowest(const std::vector<qm::HumanoidRenderer::Part>& parts, int axis) {
    float lo = 1e9f;
    for (auto& p : parts) lo = std::min(lo, p.model[3][axis]);
    return lo;
}
float highest(const std::vector<qm::HumanoidRenderer::Part>& parts, int axis) {
    float hi = -1e9f;
    for (auto& p : parts) hi = std::max(hi, p.model[3][axis]);
    return hi;
}

TEST(Humanoid, StandsOnItsFeetAndFollowsTheAnimatorsStatesAndCrossFades) {
    qm::Engine engine;
    auto controller = std::make_shared<qm::AnimatorController>();
    controller->addBool("Sit");
    controller->addState({"Idle", qm::Pose::Idle});
    controller->addState({"Sit", qm::Pose::Sit});
    controller->addTransition({"Idle", "Sit", {{"Sit", true}}, false, 1, 0.5f});
    engine.registerScene("S", [&](qm::Scene& s) {
        auto& c = s.createObject("Customer");
        c.transform().localPosition = {2, 0, 5};
        c.addComponent<qm::HumanoidRenderer>();
        c.addComponent<qm::Animator>().controller = controller;
    });
    engine.boot("S");
    engine.step(kFrame);
    auto* body = engine.find("Customer")->getComponent<qm::HumanoidRenderer>();
    std::vector<qm::HumanoidRenderer::Part> standing;
    body->buildParts(standing);
    EXPECT_NEAR(lowest(standing, 1), 0.035f, 0.03f) << "shoes on the floor";
    float top = highest(standing, 1);  // centre of the hair cap, a few centimetres under the crown
    EXPECT_GT(top, 1.6f);
    EXPECT_LT(top, 1.72f) << "a 1.75 m body";
    EXPECT_NEAR(standing.front().model[3].x, 2.0f, 1e-4f);

    engine.find("Customer")->getComponent<qm::Animator>()->setBool("Sit", true);
    for (int i = 0; i < 15; ++i) engine.step(kFrame);  // a quarter second into the half-second fade
    std::vector<qm::HumanoidRenderer::Part> fading, seated;
    body->buildParts(fading);
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    body->buildParts(seated);
    float hipsStand = standing.front().model[3].y, hipsFade = fading.front().model[3].y,
          hipsSit = seated.front().model[3].y;
    EXPECT_LT(hipsSit, hipsStand - 0.3f) << "sitting lowers the hips to a chair";
    EXPECT_GT(hipsFade, hipsSit + 0.05f) << "the cross-fade passes through between";
    EXPECT_LT(hipsFade, hipsStand - 0.05f);
    EXPECT_GT(highest(seated, 2), 5.3f) << "thighs point forward (+Z) when seated";
}

TEST(Humanoid, WalkCycleSwingsTheLegsInOpposition) {
    qm::HumanoidPose a = qm::HumanoidPose::walk(0.25f), b = qm::HumanoidPose::walk(0.75f);
    EXPECT_LT(a.leftUpperLeg.x * a.rightUpperLeg.x, 0);
    EXPECT_FLOAT_EQ(a.leftUpperLeg.x, b.rightUpperLeg.x);
    qm::PoseSample s{qm::Pose::Walk, 0.3f, 0.3f, qm::Pose::Idle, 0.5f};
    qm::HumanoidPose mixed = qm::HumanoidPose::of(s);
    qm::HumanoidPose walk = qm::HumanoidPose::of(qm::Pose::Walk, 0.3f);
    EXPECT_NEAR(mixed.leftUpperLeg.x, walk.leftUpperLeg.x * 0.5f, 1e-4f) << "idle legs are straight";
}

}  // namespace
