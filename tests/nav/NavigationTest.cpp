/*
 * Checks how agents path, brake, dodge one another and report arrival on a mesh built from box
 * colliders. Each test makes a Floor, which owns the engine and the walkable slab, adds boxes and
 * agents through it, and steps one frame before giving a destination so that the agents are in
 * place. After that the engine moves the agents in steps of 1/60 s, and the test judges them by
 * their public state, mostly through ReachDestination.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// The customers' arrival test, exactly as their controller states it.
bool ReachDestination(const qm::NavMeshAgent& agent) {
    // Being close is not enough. The agent must stand exactly still unless it has no path, and a
    // path that ends short of the target does not count even when the agent has stopped at its
    // end. With a stopping distance of 0.5, an agent 0.4 away and still rolling has not arrived;
    // it arrives on the frame its velocity becomes zero.
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
           (!agent.hasPath() || agent.velocity() == glm::vec3(0)) &&
           agent.pathStatus() == qm::PathStatus::Complete;
}

// The slab is 1 high and centred at y = -0.5, so its top lies at y = 0 and it reaches from -8 to 8
// in x and z. The engine must be declared before nav, which is initialised from it.
struct Floor {
    qm::Engine engine;
    qm::Navigation& nav = engine.service<qm::Navigation>();
    Floor() { box("Floor", {0, -0.5f, 0}, {16, 1, 16}); }
    qm::GameObject& box(const char* name, glm::vec3 pos, glm::vec3 size) {
        qm::GameObject& o = engine.createObject(name);
        o.transform().localPosition = pos;
        o.addComponent<qm::BoxCollider>().setSize(size);
        return o;
    }
    qm::NavMeshAgent& agent(const char* name, glm::vec3 pos, float speed = 2, float stopping = 0.5f) {
        qm::GameObject& o = engine.createObject(name);
        o.transform().localPosition = pos;
        auto& a = o.addComponent<qm::NavMeshAgent>();
        a.speed = speed;
        a.stoppingDistance = stopping;
        return a;
    }
    // A fixed step makes 60 calls one second of game time, however fast the test runs.
    void frame() { engine.step(1.0f / 60); }
};

// Steps until the agent arrives (true) or the time runs out, calling watch each frame.
template <class Watch>
bool walkUntilArrived(Floor& f, qm::NavMeshAgent& a, float seconds, Watch watch) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        f.frame();
        // The position is watched before the arrival check, so the frame of arrival is seen too.
        watch(a.transform().position());
        if (ReachDestination(a)) return true;
    }
    return false;
}

TEST(Navigation, AgentWalksAroundAnObstacleAndThenPassesTheArrivalTest) {
    Floor f;
    // Covers x from -3 to 3 and z from -0.2 to 0.2, right across the straight way from z = -5 to z
    // = 5.
    f.box("Wall", {0, 1, 0}, {6, 2, 0.4f});
    qm::NavMeshAgent& a = f.agent("Customer", {0, 0, -5});
    f.frame();
    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    EXPECT_FALSE(ReachDestination(a)) << "not arrived the moment it is sent";
    float widest = 0;
    bool throughWall = false;
    bool arrived = walkUntilArrived(f, a, 20, [&](glm::vec3 p) {
        widest = std::max(widest, std::abs(p.x));
        throughWall = throughWall || (std::abs(p.z) < 0.2f && std::abs(p.x) < 3);
    });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(throughWall);
    EXPECT_GT(widest, 3.0f) << "went round the end of the wall";
    glm::vec3 p = a.transform().position();
    // The target takes the agent's own y, so only the horizontal distance is measured.
    EXPECT_LE(glm::length(p - glm::vec3(0, p.y, 5)), 0.5f + 1e-3f);
    // The path is kept after arrival, so it was the zero velocity that let the test pass, not a
    // missing path.
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.velocity(), glm::vec3(0));
    for (int i = 0; i < 30; ++i) f.frame();
    EXPECT_TRUE(ReachDestination(a)) << "stays arrived while it stands";
}

// A customer sent to a shelf stands its stopping distance short of the point (the braking of a
// walking agent takes it a little closer), never on it, and passes the arrival test there.
TEST(Navigation, AgentsStopTheirStoppingDistanceShortOfTheTarget) {
    for (float stopping : {0.5f, 1.5f, 2.5f}) {
        SCOPED_TRACE(stopping);
        Floor f;
        qm::NavMeshAgent& a = f.agent("Customer", {-5, 0, 0}, 2, stopping);
        f.frame();
        ASSERT_TRUE(a.setDestination({4, 0, 0}));
        ASSERT_TRUE(walkUntilArrived(f, a, 10, [](glm::vec3) {}));
        for (int i = 0; i < 60; ++i) f.frame();  // let it come to rest
        EXPECT_TRUE(ReachDestination(a));
        glm::vec3 p = a.transform().position();
        float shortBy = glm::length(glm::vec2(4 - p.x, p.z));
        EXPECT_LE(shortBy, stopping + 1e-3f);
        EXPECT_GE(shortBy, stopping - 0.3f) << "braking from 2 m/s at 8 m/s² takes 0.25 m";
        EXPECT_LT(p.x, 4) << "it stays on its own side of the target";
    }
}

TEST(Navigation, AShelfAddedMidRunIsWalkedAroundAfterTheRebuild) {
    Floor f;
    qm::NavMeshAgent& a = f.agent("Customer", {-6, 0, 0}, 2, 0.2f);
    f.frame();
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    // At 2 m/s the agent gets from x = -6 to about -4, well clear of the shelf that will start at
    // x = -0.5.
    for (int i = 0; i < 60; ++i) f.frame();  // a second of walking straight at x = 0
    ASSERT_LT(a.transform().position().x, -2.0f);
    f.box("Shelf", {0, 1, 0}, {1, 2, 5});  // placed across the path during play
    bool insideShelf = false;
    bool arrived = walkUntilArrived(f, a, 20, [&](glm::vec3 p) {
        insideShelf = insideShelf || (std::abs(p.x) < 0.5f && std::abs(p.z) < 2.5f);
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(insideShelf);
    EXPECT_GT(f.nav.lastRebuildMilliseconds(), 0.0);
    bool complete = false;
    auto path = f.nav.findPath({-6, 0, 0}, {6, 0, 0}, &complete);
    EXPECT_TRUE(complete);
    // Start, end and at least one corner between them.
    EXPECT_GE(path.size(), 3u) << "the new path turns around the shelf";
}

TEST(Navigation, AgentsWalkingTowardsEachOtherAvoidOneAnother) {
    Floor f;
    qm::NavMeshAgent& a = f.agent("A", {-5, 0, 0});
    qm::NavMeshAgent& b = f.agent("B", {5, 0, 0});
    f.frame();
    a.setDestination({5, 0, 0});
    b.setDestination({-5, 0, 0});
    float closest = 100;
    // Eight seconds at 2 m/s allow 16 m for a way of 10 m, which leaves room for the detour.
    for (int i = 0; i < 8 * 60; ++i) {
        f.frame();
        closest = std::min(closest, glm::length(a.transform().position() - b.transform().position()));
    }
    // Touching agents would be 0.7 m apart, so this lets them overlap by less than 0.2 m.
    EXPECT_GT(closest, 0.5f) << "two 0.35 m agents never overlap much";
    EXPECT_TRUE(ReachDestination(a));
    EXPECT_TRUE(ReachDestination(b));
}

TEST(Navigation, UnreachableAndOffMeshDestinationsFailTheArrivalTest) {
    Floor f;
    // A closed pen: its inside is walkable but cannot be reached.
    f.box("PenN", {4, 1, 6.5f}, {4, 2, 0.3f});
    f.box("PenS", {4, 1, 3.5f}, {4, 2, 0.3f});
    // The side walls run from z = 3.35 to 6.65, to the outer faces of the other two, so the
    // corners leave no gap.
    f.box("PenE", {6, 1, 5}, {0.3f, 2, 3.3f});
    f.box("PenW", {2, 1, 5}, {0.3f, 2, 3.3f});
    qm::NavMeshAgent& a = f.agent("Customer", {-4, 0, -4});
    f.frame();
    EXPECT_FALSE(a.setDestination({0, 50, 0})) << "nothing walkable near it";
    EXPECT_EQ(a.pathStatus(), qm::PathStatus::Invalid);
    EXPECT_FALSE(ReachDestination(a));
    // This succeeds because the point itself lies on walkable ground. That no way leads there
    // shows only in the path status.
    ASSERT_TRUE(a.setDestination({4, 0, 5}));
    for (int i = 0; i < 12 * 60; ++i) f.frame();
    EXPECT_EQ(a.pathStatus(), qm::PathStatus::Partial);
    EXPECT_FALSE(ReachDestination(a));
}

TEST(Navigation, MovingTheTransformWarpsTheAgentAndDisablingItForgetsThePath) {
    Floor f;
    qm::NavMeshAgent& a = f.agent("Customer", {-5, 0, 0});
    f.frame();
    a.setDestination({5, 0, 0});
    for (int i = 0; i < 30; ++i) f.frame();
    a.transform().setPosition({0, 0, -6});  // back to its spawn point, as a reset does
    f.frame();
    EXPECT_NEAR(a.transform().position().z, -6, 0.2f);
    EXPECT_TRUE(a.hasPath()) << "the warp keeps the destination";
    // No frame runs between the two calls, so disabling alone must drop the path.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    EXPECT_FALSE(a.hasPath());
    f.frame();
    EXPECT_TRUE(ReachDestination(a)) << "an agent without a path counts as arrived";

    // warp() re-seats the crowd agent, keeping the way to its destination; off the mesh it fails.
    a.setDestination({5, 0, 0});
    for (int i = 0; i < 30; ++i) f.frame();
    ASSERT_TRUE(a.warp({4, 0, 0}));
    EXPECT_TRUE(a.hasPath());
    f.frame();
    EXPECT_NEAR(a.transform().position().x, 4, 0.2f);
    // From x = 4 to the target at x = 5.
    EXPECT_NEAR(a.remainingDistance(), 1, 0.2f);
    EXPECT_FALSE(a.warp({0, 50, 0}));
}

}  // namespace
