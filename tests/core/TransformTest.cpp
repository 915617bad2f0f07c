/*
 * Checks the transform hierarchy: world poses derived from parents, reparenting, Euler conversion,
 * sibling order and lookup by path. Objects are created directly in an engine without booting a
 * scene or stepping a frame, so world poses must be right as soon as they are read.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"

namespace {

// Compares by distance, so the tolerance covers all three axes together, and a NaN fails because
// it is never less than the limit.
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_LT(glm::distance(a, b), 1e-4f)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, WorldPoseFollowsParentAndReparentingKeepsIt) {
    qm::Engine engine;
    qm::GameObject& parent = engine.createObject("P");
    qm::GameObject& child = engine.createObject("C", &parent.transform());
    parent.transform().localPosition = {1, 0, 0};
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().localPosition = {0, 0, 2};
    expectNear(child.transform().position(), {3, 0, 0});  // +90 yaw turns forward (+Z) to +X
    expectNear(parent.transform().forward(), {1, 0, 0});
    child.transform().setParent(nullptr, true);
    expectNear(child.transform().position(), {3, 0, 0});
    // With false the local values stay and the world pose changes: the local position is still (3,
    // 0, 0), now measured from the turned parent.
    child.transform().setParent(&parent.transform(), false);
    expectNear(child.transform().localPosition, {3, 0, 0});
}

// World poses are cached; each case writes one ancestor's local field directly, as game code
// does, and the grandchild's next read must show it.
TEST(Transform, WorldPoseFollowsAnyAncestorWrittenDirectly) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*write)(qm::Transform& root, qm::Transform& mid);
        glm::vec3 position, forward, scale;
    };
    // Before each write the root and the leaf both have local z = 1 and the middle sits at its
    // parent's origin, so the leaf is at z = 2. Scaling the root by 2 doubles only the leaf's
    // offset, not the root's own position: 1 + 2 * 1 = 3.
    const Case cases[] = {
        {"root moved", [](qm::Transform& r, qm::Transform&) { r.localPosition = {0, 5, 0}; },
         {0, 5, 1}, {0, 0, 1}, {1, 1, 1}},
        {"root turned", [](qm::Transform& r, qm::Transform&) { r.setLocalEulerAngles({0, 90, 0}); },
         {1, 0, 1}, {1, 0, 0}, {1, 1, 1}},
        {"root scaled", [](qm::Transform& r, qm::Transform&) { r.localScale = {2, 2, 2}; },
         {0, 0, 3}, {0, 0, 1}, {2, 2, 2}},
        {"middle moved", [](qm::Transform&, qm::Transform& m) { m.localPosition.x = -1; },
         {-1, 0, 2}, {0, 0, 1}, {1, 1, 1}},
        {"middle unparented", [](qm::Transform&, qm::Transform& m) { m.setParent(nullptr, false); },
         {0, 0, 1}, {0, 0, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qm::Engine engine;
        qm::GameObject& root = engine.createObject("Root");
        qm::GameObject& mid = engine.createObject("Mid", &root.transform());
        qm::GameObject& leaf = engine.createObject("Leaf", &mid.transform());
        root.transform().localPosition = {0, 0, 1};
        leaf.transform().localPosition = {0, 0, 1};
        // This read is needed: without it no pose would be cached before the write, and a stale
        // cache would go unnoticed.
        expectNear(leaf.transform().position(), {0, 0, 2});  // cached from here on
        c.write(root.transform(), mid.transform());
        const qm::Transform::WorldPose pose = leaf.transform().worldPose();
        expectNear(pose.position, c.position);
        expectNear(leaf.transform().position(), c.position);
        expectNear(leaf.transform().forward(), c.forward);
        expectNear(pose.lossyScale, c.scale);
        expectNear(leaf.transform().transformPoint({0, 0, 0}), c.position);
    }
}

TEST(Transform, EulerRoundTripAndPositivePitchLooksDown) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 90, 0), glm::vec3(45, 200, 10)}) {
        glm::vec3 back = qm::quatToEuler(qm::eulerToQuat(e));
        // Different Euler triples can describe one rotation, so the rotations are compared instead
        // of the angles. A quaternion and its negative are also the same rotation, hence the
        // absolute value; 0.9999 allows about 1.6 degrees of difference.
        glm::quat a = qm::eulerToQuat(e), b = qm::eulerToQuat(back);
        EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f);
    }
    glm::vec3 fwd = qm::eulerToQuat({30, 0, 0}) * glm::vec3(0, 0, 1);
    // A pitch of 30 degrees gives y = -sin(30°) = -0.5.
    EXPECT_LT(fwd.y, 0);
}

TEST(Transform, SiblingIndexAndPathFind) {
    qm::Engine engine;
    qm::GameObject& root = engine.createObject("Root");
    qm::GameObject& a = engine.createObject("A", &root.transform());
    qm::GameObject& b = engine.createObject("B", &root.transform());
    engine.createObject("Leaf", &b.transform());
    EXPECT_EQ(b.transform().siblingIndex(), 1);
    // Moving B to the front pushes A from index 0 to 1.
    b.transform().setSiblingIndex(0);
    EXPECT_EQ(root.transform().child(0), &b.transform());
    EXPECT_EQ(a.transform().siblingIndex(), 1);
    // A path searched from a transform starts below it, while the engine's path begins with the
    // root's own name.
    EXPECT_NE(root.transform().find("B/Leaf"), nullptr);
    EXPECT_NE(engine.find("Root/B/Leaf"), nullptr);
}

}  // namespace
