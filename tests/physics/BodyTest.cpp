#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

TEST(Body, BoxDroppedWithAPushLandsInFrontOfTheCameraUnderGravity) {
    PhysicsScene s;
    qm::GameObject& cam = s.engine.createObject("Camera");
    cam.transform().localPosition = {1, 1.6f, 2};
    cam.transform().setLocalEulerAngles({20, 90, 0});  // looking down a little, towards +X
    // Dropped as the pick-up controller does: a new dynamic body, then one push along the view.
    qm::GameObject& box = s.box("Box", cam.transform().transformPoint({0, 0, 0.8f}), {0.4f, 0.3f, 0.4f});
    auto& rb = box.addComponent<qm::Rigidbody>();
    rb.mass = 10;
    rb.addForce(cam.transform().forward() * 500.0f);
    s.engine.step(1.0f / 50.0f);  // exactly one physics step
    glm::vec3 v = rb.velocity();
    EXPECT_NEAR(glm::length(v), 1.0f, 0.1f) << "500 N for one 20 ms step on 10 kg";
    s.run(3);
    glm::vec3 p = box.transform().position();
    EXPECT_NEAR(p.y, 0.15f, 0.03f) << "resting on the floor";
    EXPECT_GT(p.x, 1.0f + 0.8f) << "in front of the camera";
    EXPECT_NEAR(p.z, 2.0f, 0.15f);
    EXPECT_TRUE(rb.isSleeping() || glm::length(rb.velocity()) < 0.05f);
}

TEST(Body, KinematicFollowsItsTransformAndPushesDynamicBodies) {
    PhysicsScene s;
    qm::Rigidbody& crate = s.dynamicBox("Crate", {0, 0.25f, 0}, glm::vec3(0.5f), 2);
    qm::GameObject& pusher = s.box("Pusher", {-1, 0.5f, 0}, {0.5f, 1, 1});
    auto& k = pusher.addComponent<qm::Rigidbody>();
    k.setIsKinematic(true);
    s.run(0.5f);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f) << "kinematic bodies do not fall";
    for (int i = 0; i < 60; ++i) {  // 1.5 m/s for a second
        pusher.transform().localPosition.x += 1.5f / 60;
        s.engine.step(1.0f / 60.0f);
    }
    EXPECT_GT(crate.transform().position().x, 0.4f) << "the crate was pushed along";
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-3f);
}

// A kinematic walker against a crate at rest: walked into, it shoves the crate unless it is told
// to pass dynamic bodies by; set down on the crate from afar, it never launches it.
struct WalkerCase {
    const char* name;
    bool pushes;
    bool teleport;   // set down on the crate in one step instead of walking into it
    float minMoved;  // m the crate moves at least
    float maxMoved;  // and at most
};
class Walker : public ::testing::TestWithParam<WalkerCase> {};

TEST_P(Walker, MeetsACrate) {
    const WalkerCase& c = GetParam();
    PhysicsScene s;
    qm::Rigidbody& crate = s.dynamicBox("Crate", {0, 0.25f, 0}, glm::vec3(0.5f), 5);
    qm::GameObject& walker = s.engine.createObject("Walker");
    walker.transform().localPosition = {c.teleport ? 6.0f : -1.0f, 0.9f, 0};
    auto& cap = walker.addComponent<qm::CapsuleCollider>();
    cap.setRadius(0.28f);
    cap.setHeight(1.8f);
    auto& k = walker.addComponent<qm::Rigidbody>();
    k.setIsKinematic(true);
    k.pushesDynamicBodies = c.pushes;
    s.run(1);
    const glm::vec3 start = crate.transform().position();
    if (c.teleport) {
        walker.transform().localPosition.x = 0.3f;  // overlapping the crate's side
        s.run(1.0f / 60);
    } else {
        for (int i = 0; i < 60; ++i) {  // 1.2 m/s for a second, through where the crate lies
            walker.transform().localPosition.x += 1.2f / 60;
            s.engine.step(1.0f / 60.0f);
        }
    }
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        s.engine.step(1.0f / 60.0f);
        fastest = std::max(fastest, glm::length(crate.velocity()));
    }
    const float moved = glm::distance(crate.transform().position(), start);
    EXPECT_GE(moved, c.minMoved);
    EXPECT_LE(moved, c.maxMoved);
    EXPECT_LT(fastest, 5.0f) << "launched";
}
INSTANTIATE_TEST_SUITE_P(Body, Walker,
                         ::testing::Values(WalkerCase{"Pushes", true, false, 0.3f, 2.0f},
                                           WalkerCase{"PassesBy", false, false, 0.0f, 0.01f},
                                           WalkerCase{"SetDownOnTheCrate", true, true, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Body, SwitchingAColliderOffOrIgnoringALayerLetsABodyFallThrough) {
    PhysicsScene s;
    qm::GameObject& shelf = s.box("Shelf", {3, 0.5f, 0}, {1, 1, 1});
    qm::Rigidbody& onShelf = s.dynamicBox("OnShelf", {3, 1.2f, 0}, glm::vec3(0.3f), 1);
    qm::Rigidbody& carried = s.dynamicBox("Carried", {-3, 0.5f, 0}, glm::vec3(0.3f), 1);
    carried.gameObject().layer = 12;
    s.world.ignoreLayerCollision(12, 0);
    s.run(1);
    EXPECT_NEAR(onShelf.transform().position().y, 1.15f, 0.03f);
    EXPECT_LT(carried.transform().position().y, -1.0f) << "layer 12 ignores layer 0";
    shelf.getComponent<qm::BoxCollider>()->setEnabled(false);
    onShelf.wakeUp();
    s.run(1);
    EXPECT_NEAR(onShelf.transform().position().y, 0.15f, 0.03f) << "fell to the floor once the shelf was off";
}

// A small fast ball at a thin wall: discrete steps jump over it, continuous detection stops it.
struct CcdCase {
    qm::CollisionDetection mode;
    bool stopped;
};
class Ccd : public ::testing::TestWithParam<CcdCase> {};

TEST_P(Ccd, FastBallAndThinWall) {
    PhysicsScene s;
    s.world.setGravity({0, 0, 0});
    s.box("Wall", {5, 1, 0}, {0.05f, 2, 2});
    qm::GameObject& ball = s.engine.createObject("Ball");
    ball.transform().localPosition = {0, 1, 0};
    ball.addComponent<qm::SphereCollider>().setRadius(0.05f);
    auto& rb = ball.addComponent<qm::Rigidbody>();
    rb.setCollisionDetectionMode(GetParam().mode);
    rb.setVelocity({150, 0, 0});  // 3 m per physics step
    s.run(0.5f);
    EXPECT_EQ(ball.transform().position().x < 5, GetParam().stopped) << ball.transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(Modes, Ccd,
                         ::testing::Values(CcdCase{qm::CollisionDetection::Discrete, false},
                                           CcdCase{qm::CollisionDetection::Continuous, true}));

struct LandingProbe : qm::Component {
    int hits = 0;
    void onCollisionEnter(qm::GameObject&) override { ++hits; }
};

TEST(Body, CollisionEnterComesOncePerContactAndAgainAfterABounceOff) {
    PhysicsScene s;
    qm::Rigidbody& box = s.dynamicBox("Box", {0, 1, 0}, glm::vec3(0.3f), 1);
    auto& probe = box.gameObject().addComponent<LandingProbe>();
    s.run(2);
    EXPECT_EQ(probe.hits, 1);
    box.setVelocity({0, 5, 0});
    s.run(2);
    EXPECT_EQ(probe.hits, 2);
}

}  // namespace
