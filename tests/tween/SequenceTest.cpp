/*
 * Checks sequences built from tweens, intervals and callbacks by stepping a real engine and
 * comparing what ran with when it was due. The tests take the engine's tween service, build a
 * sequence and advance it through runTo. The clock passed to runTo is absolute, so a later call
 * names a time since the start, not a length.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kSequenceStep = 0.005f;
// The margin absorbs rounding in the summed clock, so a sum just short of t does not cost an extra
// frame. The clock moves after the step, so a callback logs the time at which its frame began.
void runTo(qm::Engine& e, double& clock, float t) {
    while (clock + 1e-6 < t) {
        e.step(kSequenceStep);
        clock += kSequenceStep;
    }
}

TEST(Sequence, InsertIntervalsAndCallbacksLandAtTheirTimes) {
    qm::Engine engine;
    auto& tw = engine.service<qm::Tweens>();
    auto& card = engine.createObject("Card");
    std::vector<std::pair<std::string, float>> log;
    double clock = 0;
    auto note = [&](std::string what) {
        return [&log, &clock, what] { log.emplace_back(what, float(clock)); };
    };
    qm::Sequence& s = tw.sequence();
    s.appendInterval(0.2f);
    s.appendCallback(note("a"));
    s.append(
        tw.localMoveX(card.transform(), 1.0f, 0.1f).onStart(note("moveStart")).onComplete(note("moveEnd")));
    s.insert(0.05f, tw.delayedCall(0, note("inserted")));
    s.insertCallback(0.5f, note("late"));
    // The interval and the move fill 0 to 0.3 s, the insert at 0.05 does not push them back, and
    // the callback at 0.5 stretches the total.
    EXPECT_NEAR(s.duration(), 0.5f, 1e-6f);
    runTo(engine, clock, 1.0f);
    ASSERT_EQ(log.size(), 5u);
    const std::pair<const char*, float> want[] = {
        {"inserted", 0.05f}, {"a", 0.2f}, {"moveStart", 0.2f}, {"moveEnd", 0.3f}, {"late", 0.5f}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log[i].first, want[i].first);
        EXPECT_NEAR(log[i].second, want[i].second, kSequenceStep + 1e-4f) << want[i].first;
    }
    EXPECT_EQ(card.transform().localPosition.x, 1.0f);
}

TEST(Sequence, SiblingsKeepPlayingWhenOneTargetIsDestroyed) {
    qm::Engine engine;
    auto& tw = engine.service<qm::Tweens>();
    auto& doomed = engine.createObject("Doomed");
    auto& other = engine.createObject("Other");
    bool done = false;
    qm::Sequence& s = tw.sequence();
    s.append(tw.localMoveX(doomed.transform(), 1, 0.5f)).join(tw.localMoveX(other.transform(), 1, 0.5f));
    s.onComplete([&] { done = true; });
    double clock = 0;
    runTo(engine, clock, 0.1f);
    engine.destroy(&doomed);
    runTo(engine, clock, 0.6f);
    EXPECT_EQ(other.transform().localPosition.x, 1.0f);
    EXPECT_TRUE(done);
}

TEST(Sequence, KillingTheSequenceStopsItsTweensAndCompleteFinishesThem) {
    qm::Engine engine;
    auto& tw = engine.service<qm::Tweens>();
    auto& a = engine.createObject("A");
    int calls = 0;
    qm::Sequence& s = tw.sequence();
    s.append(tw.localMoveX(a.transform(), 1, 1.0f)).appendCallback([&] { ++calls; }).setId("flight");
    double clock = 0;
    runTo(engine, clock, 0.5f);
    tw.kill("flight", true);
    EXPECT_EQ(a.transform().localPosition.x, 1.0f);
    EXPECT_EQ(calls, 1);
    qm::Sequence& s2 = tw.sequence();
    s2.append(tw.localMoveX(a.transform(), 5, 1.0f)).appendCallback([&] { ++calls; });
    qm::TweenHandle h = s2.handle();
    // The clock already stands at 0.5, so this is halfway through the one-second move; the run to
    // 2.0 then passes its would-be end at 1.5.
    runTo(engine, clock, 1.0f);
    h.kill();
    float x = a.transform().localPosition.x;
    runTo(engine, clock, 2.0f);
    EXPECT_EQ(a.transform().localPosition.x, x);
    EXPECT_EQ(calls, 1);
}

}  // namespace
