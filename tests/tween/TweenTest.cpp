/*
 * Checks the easing curves as plain functions, then single tweens on live objects. The tween tests
 * build a World, start tweens through its service, and let run step the engine frame by frame,
 * since values change and callbacks fire as frames pass. Values in mid-flight are compared with a
 * small tolerance, while end values are mostly compared exactly, because a finished tween must
 * land on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using qm::Ease;

// Steps the engine in 5 ms frames so table times land on frame boundaries.
constexpr float kDt = 0.005f;
// Rounds to the nearest frame count, because the float division can land just under a whole number
// and truncation would then drop a frame.
void run(qm::Engine& e, float seconds) {
    int frames = int(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) e.step(kDt);
}

struct World {
    qm::Engine engine;
    // Declared after engine because its initialiser uses it; members are built in declaration
    // order.
    qm::Tweens& tw = engine.service<qm::Tweens>();
    qm::GameObject& make(const char* name) { return engine.createObject(name); }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve is covered if its value lies between these two. The
    // ends must be exact, but the points between need only be finite, as some curves leave the 0
    // to 1 range.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_EQ(qm::evaluateEase(Ease(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(qm::evaluateEase(Ease(e), 1.0f), 1.0f) << e;
        for (float t = 0.1f; t < 1.0f; t += 0.1f) EXPECT_TRUE(std::isfinite(qm::evaluateEase(Ease(e), t)));
    }
}

TEST(Ease, NamedCurvesHaveTheirShape) {
    EXPECT_FLOAT_EQ(qm::evaluateEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(qm::evaluateEase(qm::kDefaultEase, 0.5f), 0.75f);  // out-quad: fast start
    float maxOutBack = 0, minInBack = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        maxOutBack = std::max(maxOutBack, qm::evaluateEase(Ease::OutBack, t));
        minInBack = std::min(minInBack, qm::evaluateEase(Ease::InBack, t));
    }
    EXPECT_NEAR(maxOutBack, 1.1f, 0.01f) << "out-back overshoots by about 10 %";
    EXPECT_NEAR(minInBack, -0.1f, 0.01f) << "in-back pulls back first";
    EXPECT_LT(qm::evaluateEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(qm::evaluateEase(Ease::OutBounce, 0.5f), 0.5f);
}

TEST(Tween, MovesFromTheCurrentValueWithTheEaseAndCallsBackOnce) {
    World w;
    auto& obj = w.make("Box");
    obj.transform().localPosition = {1, 0, 0};
    int starts = 0, completes = 0;
    w.tw.moveTo(obj.transform(), {3, 0, 0}, 1.0f)
        .setEase(Ease::Linear)
        .setDelay(0.5f)
        .onStart([&] { ++starts; })
        .onComplete([&] { ++completes; });
    obj.transform().localPosition = {2, 0, 0};  // the start is taken when the tween starts
    run(w.engine, 0.4f);
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 2.0f);
    // 1.0 s has passed in all and the delay took 0.5 of it. From 2 to 3, halfway is 2.5; a start
    // taken at creation, when x was 1, would give 2.0.
    run(w.engine, 0.6f);  // 0.5 s into the move
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(obj.transform().position().x, 2.5f, 1e-3f);
    run(w.engine, 1.0f);
    EXPECT_EQ(obj.transform().position().x, 3.0f) << "ends exactly on the target";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(w.tw.activeCount(), 0u);
}

TEST(Tween, RotationTakesTheShortestWayForEulerAndQuaternionTargets) {
    World w;
    auto& a = w.make("A");
    auto& b = w.make("B");
    a.transform().setLocalEulerAngles({0, 350, 0});
    b.transform().setLocalEulerAngles({0, 350, 0});
    w.tw.localRotateTo(a.transform(), glm::vec3(0, 10, 0), 1.0f).setEase(Ease::Linear);
    // b has no parent, so this world-space rotation can be compared with the local one given to a.
    w.tw.rotateTo(b.transform(), qm::eulerToQuat({0, 10, 0}), 1.0f).setEase(Ease::Linear);
    run(w.engine, 0.5f);
    for (auto* o : {&a, &b}) {
        // Rounding may leave the yaw just above 0 or just below 360, so the distance to the nearer
        // of the two is measured: 359.9 counts as 0.1.
        float yaw = o->transform().localEulerAngles().y;
        EXPECT_LT(std::min(yaw, 360 - yaw), 0.5f) << "halfway from 350 to 10 is 0, not 180";
    }
    run(w.engine, 0.6f);
    EXPECT_NEAR(a.transform().localEulerAngles().y, 10.0f, 1e-3f);
}

TEST(Tween, DestroyedTargetEndsQuietly) {
    World w;
    auto& obj = w.make("Card");
    bool completed = false, updatedAfterDestroy = false, destroyed = false;
    qm::TweenHandle h = w.tw.scaleTo(obj.transform(), 2.0f, 1.0f)
                            .onUpdate([&] { updatedAfterDestroy = destroyed; })
                            .onComplete([&] { completed = true; })
                            .handle();
    run(w.engine, 0.3f);
    w.engine.destroy(&obj);
    w.engine.step(kDt);  // the object goes at the end of this frame
    destroyed = true;
    run(w.engine, 1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updatedAfterDestroy);
    EXPECT_FALSE(h.isActive());
}

TEST(Tween, KillByTargetOrIdOptionallyCompleting) {
    World w;
    auto& a = w.make("A");
    auto& b = w.make("B");
    int aDone = 0, bDone = 0;
    w.tw.moveTo(a.transform(), {10, 0, 0}, 1.0f).onComplete([&] { ++aDone; });
    w.tw.moveTo(b.transform(), {10, 0, 0}, 1.0f).setId("slide").onComplete([&] { ++bDone; });
    run(w.engine, 0.2f);
    EXPECT_TRUE(w.tw.isTweening(a));
    // kill returns how many tweens it ended. Without the second argument the object stays where it
    // was and onComplete does not run; with true it jumps to the end and onComplete runs once.
    EXPECT_EQ(w.tw.kill(a), 1);
    float stoppedAt = a.transform().position().x;
    EXPECT_EQ(w.tw.kill("slide", true), 1);
    EXPECT_EQ(b.transform().position().x, 10.0f) << "complete jumps to the end";
    run(w.engine, 1.0f);
    EXPECT_EQ(a.transform().position().x, stoppedAt);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(w.tw.isTweening(a));
}

TEST(Tween, GameTimeFreezesWithTheTimeScaleRealTimeDoesNot) {
    World w;
    float game = 0, real = 0;
    w.tw.value(0, 1, 1.0f, [&](float v) { game = v; }).setEase(Ease::Linear);
    w.tw.value(0, 1, 1.0f, [&](float v) { real = v; }).setEase(Ease::Linear).setRealTime();
    w.engine.time().timeScale = 0;
    run(w.engine, 0.5f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    // The two now run at different rates: 0.25 s of real time at scale 2 takes the game value from
    // 0 to 0.5, while the real-time value goes from 0.5 to 0.75.
    w.engine.time().timeScale = 2;
    run(w.engine, 0.25f);
    EXPECT_NEAR(game, 0.5f, 1e-3f);
    EXPECT_NEAR(real, 0.75f, 1e-3f);
}

TEST(Tween, PathRunsAtConstantSpeedInWorldOrLocalSpace) {
    World w;
    auto& bin = w.make("Dustbin");
    bin.transform().localPosition = {5, 0, 0};
    auto& piece = w.engine.createObject("Piece", &bin.transform());
    auto& walker = w.make("Walker");
    // Local path: up 1 m then across 3 m (4 m in all) in the bin's space.
    w.tw.pathTo(piece.transform(), {{0, 1, 0}, {3, 1, 0}}, 1.0f, qm::PathSpace::Local, 10)
        .setEase(Ease::Linear);
    w.tw.pathTo(walker.transform(), {{2, 0, 0}, {2, 0, 2}}, 2.0f).setEase(Ease::Linear);
    run(w.engine, 0.5f);
    EXPECT_NEAR(piece.transform().localPosition.x, 1.0f, 1e-3f) << "2 m of 4: 1 m past the corner";
    EXPECT_NEAR(piece.transform().localPosition.y, 1.0f, 1e-3f);
    EXPECT_NEAR(piece.transform().position().x, 6.0f, 1e-3f);
    run(w.engine, 0.5f);
    EXPECT_NEAR(walker.transform().position().x, 2.0f, 1e-3f) << "at the corner after half the time";
    EXPECT_NEAR(walker.transform().position().z, 0.0f, 1e-3f);
    run(w.engine, 1.0f);
    EXPECT_EQ(walker.transform().position(), glm::vec3(2, 0, 2));
    EXPECT_EQ(piece.transform().localPosition, glm::vec3(3, 1, 0));
}

TEST(Tween, YoyoLoopsReturnAndRelativeValuesAddToTheStart) {
    World w;
    auto& obj = w.make("Dot");
    obj.transform().localPosition = {1, 0, 0};
    // Relative makes the target 1 + 2 = 3. The two loops are the way out and the way back, 0.25 s
    // each, so x is 3 at 0.25 s, 2 at 0.375 s, and exactly 1 once 0.5 s has passed.
    w.tw.localMoveX(obj.transform(), 2.0f, 0.25f)
        .setRelative()
        .setLoops(2, qm::LoopType::Yoyo)
        .setEase(Ease::Linear);
    run(w.engine, 0.25f);
    EXPECT_NEAR(obj.transform().localPosition.x, 3.0f, 1e-3f);
    run(w.engine, 0.125f);
    EXPECT_NEAR(obj.transform().localPosition.x, 2.0f, 1e-3f);
    run(w.engine, 0.2f);
    EXPECT_EQ(obj.transform().localPosition.x, 1.0f);
}

// Plain structs with no engine base: an alpha member, or a color in the next one, is enough for
// fadeTo to work on them.
struct FakeCanvasGroup {
    float alpha = 1;
};
struct FakeImage {
    glm::vec4 color{1, 1, 1, 1};
};

TEST(Tween, FadesAnythingWithAnAlphaOrAColour) {
    World w;
    FakeCanvasGroup group;
    FakeImage image;
    w.tw.fadeTo(group, 0.0f, 0.35f);
    w.tw.fadeTo(image, 0.25f, 0.35f);
    run(w.engine, 0.5f);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(image.color, glm::vec4(1, 1, 1, 0.25f));
    // Starts from the colour the fade left behind, so red goes from 1 to 0 and stands at 0.5
    // halfway.
    w.tw.colorTo(image, {0, 1, 0, 1}, 0.1f).setEase(Ease::Linear);
    run(w.engine, 0.05f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
}

}  // namespace
