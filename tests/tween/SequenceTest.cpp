#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kDt = 0.005f;
void runTo(qm::Engine& e, double& clock, float t) {
    while (clock + 1e-6 < t) {
        e.step(kDt);
        clock += kDt;
    }
}

// The plus-amount flight of the cash display: grow, fly to the cash text, count up, shrink.
struct PlusAmount {
    qm::Engine engine;
    qm::Tweens& tw = engine.service<qm::Tweens>();
    qm::GameObject& text = engine.createObject("animatedCashText");
    glm::vec3 start{0, 0, 0}, coins{4, 2, 0};
    float savedValue = 10, cash = 25, shown = -1;
    bool visible = false;

    void play() {
        text.transform().setPosition(start);
        qm::Sequence& s = tw.sequence();
        s.appendCallback([this] { visible = true; });
        s.append(tw.scaleFromTo(text.transform(), glm::vec3(0), glm::vec3(1), 0.15f));
        s.append(tw.moveTo(text.transform(), coins, 0.25f).setDelay(0.35f));
        s.appendCallback([this] {
            tw.value(savedValue, cash, 0.5f, [this](float v) { shown = v; }).onComplete([this] {
                savedValue = cash;
            });
        });
        s.join(tw.scaleTo(text.transform(), 0.0f, 0.15f).setDelay(0.35f));
        s.onComplete([this] { visible = false; });
    }
};

TEST(Sequence, PlusAmountFlightFollowsItsTimeTable) {
    PlusAmount p;
    p.play();
    p.engine.step(0);  // the frame in which the sale is credited
    double clock = 0;
    auto ease = [](float f) { return qm::evaluateEase(qm::kDefaultEase, f); };
    struct Row {
        float t, scale, travelled;  // travelled: fraction of the way to the cash text
        bool visible;
    };
    const Row rows[] = {
        {0.0f, 0.0f, 0, true},              // shown, at scale 0
        {0.075f, ease(0.5f), 0, true},      // growing
        {0.15f, 1.0f, 0, true},             // grown
        {0.5f, 1.0f, 0, true},              // the move starts after its 0.35 s delay
        {0.625f, 1.0f, ease(0.5f), true},   // flying
        {0.75f, 1.0f, 1, true},             // arrived; count-up starts
        {0.85f, 1.0f, 1, true},             // the shrink starts (0.5 + 0.35)
        {0.925f, 1 - ease(0.5f), 1, true},  // shrinking
        {1.0f + kDt, 0.0f, 1, false},       // hidden at the end
    };
    for (const Row& r : rows) {
        runTo(p.engine, clock, r.t);
        SCOPED_TRACE(r.t);
        EXPECT_NEAR(p.text.transform().localScale.x, r.scale, 2e-3f);
        EXPECT_NEAR(p.text.transform().position().x, p.coins.x * r.travelled, 1e-2f);
        EXPECT_EQ(p.visible, r.visible);
    }
    EXPECT_LT(p.shown, p.cash) << "the count-up runs on past the flight";
    runTo(p.engine, clock, 1.3f);
    EXPECT_EQ(p.shown, 25.0f);
    EXPECT_EQ(p.savedValue, 25.0f);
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
    EXPECT_NEAR(s.duration(), 0.5f, 1e-6f);
    runTo(engine, clock, 1.0f);
    ASSERT_EQ(log.size(), 5u);
    const std::pair<const char*, float> want[] = {
        {"inserted", 0.05f}, {"a", 0.2f}, {"moveStart", 0.2f}, {"moveEnd", 0.3f}, {"late", 0.5f}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log[i].first, want[i].first);
        EXPECT_NEAR(log[i].second, want[i].second, kDt + 1e-4f) << want[i].first;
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
    runTo(engine, clock, 1.0f);
    h.kill();
    float x = a.transform().localPosition.x;
    runTo(engine, clock, 2.0f);
    EXPECT_EQ(a.transform().localPosition.x, x);
    EXPECT_EQ(calls, 1);
}

}  // namespace
