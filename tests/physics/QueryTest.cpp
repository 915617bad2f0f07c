/*
 * Checks the physics world's queries: rays filtered by distance, layer mask and trigger setting,
 * then sphere checks, capsule sweeps and depenetration. None of these tests steps the engine, so
 * each result depends on the query itself taking in where the colliders are now. The ray cases
 * share one row of targets and differ only in the filter.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

// A row of targets along +Z from a camera at the origin, 1.5 m up.
struct Targets : PhysicsScene {
    // Near faces lie at z = 0.95 for Glass, 1.95 for Crate, 2.95 for Rack and 0.4 for Zone, so the
    // trigger is nearest and each filter that drops a target uncovers the next one.
    Targets() {
        box("Glass", {0, 1.5f, 1}, {1, 1, 0.1f}, 2);  // ignore-raycast layer
        box("Crate", {0, 1.5f, 2}, {1, 1, 0.1f}, 8);
        box("Rack", {0, 1.5f, 3}, {1, 1, 0.1f}, 6);
        auto& zone = box("Zone", {0, 1.5f, 0.5f}, {1, 1, 0.2f}, 0);
        zone.getComponent<qm::BoxCollider>()->setIsTrigger(true);
    }
};

struct RayCase {
    const char* name;
    // A reach of 2.5 stops short of the Rack's face at 2.95, which makes the no-hit case.
    float distance;
    qm::LayerMask mask;
    qm::QueryTriggers triggers;
    const char* expected;  // nullptr: no hit
};

class Ray : public ::testing::TestWithParam<RayCase> {};

TEST_P(Ray, KeepsTheNearestHitWithinDistanceAndMask) {
    Targets s;
    const RayCase& c = GetParam();
    // The direction has length 2, yet the distance must come back in metres: for Crate 1.95, not
    // 0.975.
    auto hit = s.world.raycast({0, 1.5f, 0}, {0, 0, 2}, c.distance, c.mask, c.triggers);
    if (!c.expected) {
        // The message is evaluated only if the check fails, that is, when hit does hold a value to
        // dereference.
        EXPECT_FALSE(hit) << hit->gameObject->name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, c.expected);
    // The ray starts at z = 0 and runs along +Z, so the distance and the hit point's z must agree.
    EXPECT_NEAR(hit->distance, hit->point.z, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
}

// Every layer but 0, where Zone and the floor are; combined with bit 8 it leaves the Crate's layer
// alone, even with triggers set to Collide.
const qm::LayerMask kNoTriggerLayer = qm::kAllLayers & ~qm::layerBit(0);
INSTANTIATE_TEST_SUITE_P(
    Cases, Ray,
    ::testing::Values(
        RayCase{"trigger_seen_by_default", 5, qm::kDefaultRaycastLayers, qm::QueryTriggers::Collide, "Zone"},
        RayCase{"ignore_layer_skipped", 5, qm::kDefaultRaycastLayers, qm::QueryTriggers::Ignore, "Crate"},
        RayCase{"all_layers_see_glass", 5, qm::kAllLayers, qm::QueryTriggers::Ignore, "Glass"},
        RayCase{"masked_crate_layer", 5, qm::layerBit(6), qm::QueryTriggers::Collide, "Rack"},
        RayCase{"out_of_reach", 2.5f, qm::layerBit(6), qm::QueryTriggers::Collide, nullptr},
        RayCase{"masked_trigger_layer", 5, kNoTriggerLayer& qm::layerBit(8), qm::QueryTriggers::Collide,
                "Crate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Query, RaySeesCollidersMovedOrSwitchedSinceTheLastStep) {
    PhysicsScene s;
    qm::GameObject& door = s.box("Door", {0, 1, 2}, {1, 2, 0.1f});
    EXPECT_TRUE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5));
    // The door now spans x = 2.5 to 3.5, clear of the ray along x = 0.
    door.transform().localPosition.x = 3;  // no step in between
    EXPECT_FALSE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5));
    door.transform().localPosition.x = 0;
    door.getComponent<qm::BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5));
    door.getComponent<qm::BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5));
}

TEST(Query, BatchSeesTheSceneAsItWasWhenOpened) {
    PhysicsScene s;
    qm::GameObject& door = s.box("Door", {0, 1, 2}, {1, 2, 0.1f});
    EXPECT_TRUE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5));
    door.transform().localPosition.x = 3;
    {
        // Opening the batch must take in the move just made. The inner scope ends it before the
        // door moves back, so the last ray syncs afresh.
        qm::PhysicsWorld::QueryBatch batch(s.world);
        EXPECT_FALSE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5)) << "moved before the batch opened";
        EXPECT_TRUE(s.world.raycast({3, 1, 0}, {0, 0, 1}, 5));
    }
    door.transform().localPosition.x = 0;
    EXPECT_TRUE(s.world.raycast({0, 1, 0}, {0, 0, 1}, 5)) << "after the batch, each query syncs again";
}

TEST(Query, SphereChecksAndCapsuleSweepsIgnoreTheCaller) {
    PhysicsScene s;
    qm::GameObject& player = s.engine.createObject("Player");
    player.transform().localPosition = {0, 0, 0};
    player.addComponent<qm::CapsuleCollider>().setCenter({0, 1, 0});
    s.box("Wall", {0, 1, 3}, {4, 2, 0.2f});
    EXPECT_TRUE(s.world.checkSphere({0, 0.14f, 0}, 0.5f)) << "the floor is under the feet";
    // The sphere spans y = 0.7 to 1.3, clear of the floor and the wall, so the player's own
    // capsule is all it can touch; the next check, without the ignored object, finds it.
    EXPECT_FALSE(s.world.checkSphere({0, 1.0f, 0}, 0.3f, qm::kAllLayers, qm::QueryTriggers::Ignore, &player));
    EXPECT_TRUE(s.world.checkSphere({0, 1.0f, 0}, 0.3f));
    // With radius 0.5 the capsule spans y = 0.1 to 1.9, so it sweeps above the floor without
    // touching it. Its front starts at z = 0.5, which leaves 2.4 m to the wall.
    auto hit = s.world.capsuleCast({0, 0.6f, 0}, {0, 1.4f, 0}, 0.5f, {0, 0, 1}, 5, qm::kAllLayers, &player);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "Wall");
    EXPECT_NEAR(hit->distance, 2.4f, 0.02f) << "the capsule's front touches the wall's face at z = 2.9";
    // Here the capsule reaches z = 3.2, 0.3 past the wall's near face, so the shortest way out is
    // about 0.3 m towards -Z.
    glm::vec3 push =
        s.world.capsuleDepenetration({0, 0.6f, 2.7f}, {0, 1.4f, 2.7f}, 0.5f, qm::kAllLayers, &player);
    EXPECT_LT(push.z, -0.2f) << "pushed back out of the wall";
}

}  // namespace
