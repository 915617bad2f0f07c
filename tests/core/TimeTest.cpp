/*
 * Steps an engine with chosen frame times and checks how game time, real time and fixed physics
 * steps follow from them. Game time left over from one frame counts towards the next frame's fixed
 * steps.
 */
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

struct StepCase {
    // Both lists run in parallel, one expected count per frame.
    std::vector<float> frameTimes;
    std::vector<int> expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, RunsAsManyWholeStepsAsTheGameTimeCovers) {
    qm::Engine engine;
    engine.registerScene("S", [](qm::Scene&) {});
    engine.boot("S");
    std::vector<int> got;
    for (float dt : GetParam().frameTimes) {
        engine.step(dt);
        got.push_back(engine.time().fixedStepsThisFrame);
    }
    EXPECT_EQ(got, GetParam().expectedSteps);
}

// A fixed step is 0.02 s. With 0.016 s frames the first is too short; the second makes 0.032 s,
// which gives one step and leaves 0.012 s.
INSTANTIATE_TEST_SUITE_P(UnevenFrames, FixedSteps,
                         ::testing::Values(StepCase{{0.016f, 0.016f, 0.016f, 0.016f}, {0, 1, 1, 1}},
                                           StepCase{{0.05f, 0.01f, 0.03f}, {2, 1, 1}}, StepCase{{0.1f}, {5}},
                                           // a 2 s stall is capped to the maximum delta (1/3 s)
                                           StepCase{{2.0f}, {16}}));

TEST(Time, TimeScaleScalesGameTimeAndStopsPhysicsAtZero) {
    Journal j;  // outlives the engine: components log into it while being destroyed
    qm::Engine engine;
    engine.registerScene("S", [&](qm::Scene& s) { s.createObject("A").addComponent<Probe>(j); });
    engine.boot("S");
    engine.time().timeScale = 0.5f;
    engine.step(0.1f);
    EXPECT_NEAR(engine.time().time, 0.05, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime, 0.1, 1e-6);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
    engine.time().timeScale = 0;
    // Drops the first frame's entries, so the counts describe the paused frame alone.
    j.calls.clear();
    engine.step(0.5f);
    EXPECT_EQ(j.count("p:fixed"), 0);
    EXPECT_EQ(j.count("p:update"), 1) << "frames still run while paused";
    EXPECT_EQ(engine.time().frameCount, 2);
}

}  // namespace
