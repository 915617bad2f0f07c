// Customers' bodies follow their animator and the ground: feet planted while walking, hips on
// the seat, hands at what they hold.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

// Walks (or turns) the object it is on at a steady pace, as a navigation agent would.
class Mover : public qm::Component {
public:
    float speed = 0;    // m/s along its forward
    float turning = 0;  // degrees/s

protected:
    void update() override {
        const float dt = engine().time().deltaTime;
        qm::Transform& t = transform();
        t.localRotation = glm::angleAxis(glm::radians(turning * dt), glm::vec3(0, 1, 0)) * t.localRotation;
        t.localPosition += t.localRotation * glm::vec3(0, 0, speed * dt);
    }
};

std::shared_ptr<qm::AnimatorController> oneState(qm::Pose pose) {
    auto c = std::make_shared<qm::AnimatorController>();
    c->addState({std::string(qm::poseName(pose)), pose, 1});
    return c;
}

// A person of `height` under an animator playing `pose` only.
qm::HumanoidRenderer& person(qm::Engine& engine, float height, qm::Pose pose) {
    engine.registerScene("S", [=](qm::Scene& s) {
        auto& c = s.createObject("Person");
        c.addComponent<qm::HumanoidRenderer>().height = height;
        c.addComponent<qm::Animator>().controller = oneState(pose);
        c.addComponent<Mover>();
    });
    engine.boot("S");
    engine.step(kFrame);
    return *engine.find("Person")->getComponent<qm::HumanoidRenderer>();
}

struct Gait {
    const char* name;
    float height, speed, turning;
    float slip;  // m a planted toe may move in a frame, on average
};

class HumanoidGait : public ::testing::TestWithParam<Gait> {};

// Through every step: one sole on the floor, none under it, each foot lifted in its turn, and a
// planted foot still while the body goes on over it.
TEST_P(HumanoidGait, KeepsTheFeetOnTheFloorAndPlantedFeetStill) {
    const Gait g = GetParam();
    qm::Engine engine;
    qm::HumanoidRenderer& body = person(engine, g.height, qm::Pose::Walk);
    auto* mover = body.gameObject().getComponent<Mover>();
    mover->speed = g.speed;
    mover->turning = g.turning;
    for (int i = 0; i < 30; ++i) engine.step(kFrame);  // into its stride

    glm::vec3 heel[2], toe[2], wasToe[2];
    body.solePoints(heel, wasToe);
    float lifted[2] = {0, 0}, slip = 0, swing = 0;
    int plantedFrames = 0;
    for (int i = 0; i < 180; ++i) {
        engine.step(kFrame);
        body.solePoints(heel, toe);
        float lowest = 1e9f;
        for (int f = 0; f < 2; ++f) {
            EXPECT_GT(std::min(heel[f].y, toe[f].y), -0.01f) << "a sole sinks into the floor, frame " << i;
            lowest = std::min({lowest, heel[f].y, toe[f].y});
            lifted[f] = std::max(lifted[f], std::min(heel[f].y, toe[f].y));
            // The toe stays put from the heel's coming down to its pushing off.
            if (toe[f].y < 0.003f && wasToe[f].y < 0.003f) {
                slip += glm::length(glm::vec2(toe[f].x - wasToe[f].x, toe[f].z - wasToe[f].z));
                ++plantedFrames;
            }
            wasToe[f] = toe[f];
        }
        EXPECT_NEAR(lowest, 0.0f, 0.012f) << "no foot on the floor, frame " << i;
        const glm::vec3 local = glm::inverse(body.transform().rotation()) *
                                (body.handPosition(true) - body.transform().position());
        swing = std::max(swing, std::abs(local.z));
    }
    EXPECT_GT(lifted[0], 0.03f) << "the left foot never stepped";
    EXPECT_GT(lifted[1], 0.03f) << "the right foot never stepped";
    ASSERT_GT(plantedFrames, 0);
    EXPECT_LT(slip / float(plantedFrames), g.slip) << "a planted foot slid";
    if (g.speed > 0) {
        EXPECT_GT(swing, 0.08f) << "the arms hang still while walking";
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, HumanoidGait,
                         ::testing::Values(Gait{"Stroll", 1.6f, 0.9f, 0, 0.001f},
                                           Gait{"Brisk", 1.9f, 1.5f, 0, 0.001f},
                                           // the body covers 2 cm a frame
                                           Gait{"RoundACorner", 1.75f, 1.2f, 70, 0.006f},
                                           // on the spot the body turns about its middle, so a
                                           // planted foot goes round with its hip (9 cm out)
                                           Gait{"TurnOnTheSpot", 1.75f, 0, 540, 0.018f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Short and tall alike sit with the hips on the seat and the feet on the floor, and the body goes
// over onto the seat from where the object stopped.
TEST(Humanoid, SitsWithTheHipsOnTheSeatAndTheFeetOnTheFloor) {
    for (float height : {1.56f, 1.75f, 1.93f}) {
        qm::Engine engine;
        qm::HumanoidRenderer& body = person(engine, height, qm::Pose::Sit);
        qm::GameObject& seat = body.gameObject().scene().createObject("Seat");
        seat.transform().localPosition = {0.2f, 0, 0.15f};
        body.seat = &seat;
        body.seatHeight = 0.46f;
        for (int i = 0; i < 30; ++i) engine.step(kFrame);
        std::vector<qm::HumanoidRenderer::Part> parts;
        body.buildParts(parts);
        const qm::HumanoidRenderer::Part& pelvis = parts.front();
        const glm::vec3 bottom = glm::vec3(pelvis.model * glm::vec4(0, pelvis.mesh->boundsMin().y, 0, 1));
        EXPECT_NEAR(bottom.y, 0.46f, 0.02f) << height << " m: the hips are not on the seat";
        EXPECT_NEAR(bottom.x, 0.2f, 0.02f) << height << " m";
        EXPECT_NEAR(bottom.z, 0.15f, 0.08f) << height << " m";
        glm::vec3 heel[2], toe[2];
        body.solePoints(heel, toe);
        for (int f = 0; f < 2; ++f) {
            EXPECT_NEAR(heel[f].y, 0.0f, 0.015f) << height << " m: a foot off the floor";
            EXPECT_NEAR(toe[f].y, 0.0f, 0.015f) << height << " m: a foot off the floor";
        }
    }
}

// A note held out stays where it is and the hand goes to it; a bag goes where the hand goes.
TEST(Humanoid, HandsReachWhatTheyHoldOutAndCarryWhatTheyCarry) {
    qm::Engine engine;
    qm::HumanoidRenderer& body = person(engine, 1.7f, qm::Pose::GiveMoney);
    qm::Scene& scene = body.gameObject().scene();
    qm::GameObject& note = scene.createObject("Note", &body.transform());
    note.transform().localPosition = {0.26f, 1.0f, 0.35f};
    qm::GameObject& bag = scene.createObject("Bag", &body.transform());
    bag.setActive(false);
    body.grips = {{&note, false, false, {0, 0, -0.04f}}, {&bag, true, true, {0, -0.13f, 0}}};
    const glm::vec3 noteAt = note.transform().position();
    for (int i = 0; i < 40; ++i) engine.step(kFrame);
    EXPECT_LT(glm::distance(body.handPosition(false), noteAt + glm::vec3(0, 0, -0.04f)), 0.01f);
    EXPECT_EQ(note.transform().position(), noteAt) << "what the player taps moved";

    bag.setActive(true);
    body.gameObject().getComponent<Mover>()->speed = 1.2f;
    for (int i = 0; i < 40; ++i) {
        engine.step(kFrame);
        EXPECT_LT(glm::distance(bag.transform().position(), body.handPosition(true) + glm::vec3(0, -0.13f, 0)), 1e-3f);
    }
}

}  // namespace
