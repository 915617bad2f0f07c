/*
 * Checks when routines resume and what ends them. A runner's routines write to its log at each
 * stage, and the fixture steps the engine in frames of 1/60 s, so a wait's length shows as the
 * number of frames before its entry appears.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"

namespace {

class Runner : public qm::Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    qm::Routine gameWait(float s) {
        co_await qm::wait(s);
        log.push_back("game");
    }
    qm::Routine realWait(float s) {
        co_await qm::waitReal(s);
        log.push_back("real");
    }
    qm::Routine child() {
        log.push_back("child-begin");
        co_await qm::nextFrame();
        log.push_back("child-end");
    }
    qm::Routine parent() {
        // The child runs at once up to its own first wait; the parent goes on only when the child
        // has finished.
        co_await child();
        log.push_back("parent-after");
        co_await qm::until([this] { return flag; });
        log.push_back("flag");
    }
};

struct Fixture {
    qm::Engine engine;
    Runner* runner = nullptr;
    Fixture() {
        // boot runs this builder, so runner is set by the time the constructor returns. The engine
        // owns the component, and the pointer is good only until its object is destroyed.
        engine.registerScene("S",
                             [&](qm::Scene& s) { runner = &s.createObject("R").addComponent<Runner>(); });
        engine.boot("S");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
};

TEST(Routine, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    Fixture f;
    f.runner->startRoutine(f.runner->gameWait(0.5f));
    f.runner->startRoutine(f.runner->realWait(0.5f));
    f.engine.time().timeScale = 0;
    // 60 frames are one real second, past the 0.5 s wait, while game time stands still.
    f.frames(60);
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"real"}));
    f.engine.time().timeScale = 1;
    f.frames(29);
    EXPECT_EQ(f.runner->log.size(), 1u) << "0.483 game seconds have passed";
    // 31 frames in all, 0.517 s.
    f.frames(2);
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"real", "game"}));
}

// Game and real time part ways (a pause at time scale 0, a stalled frame capped at 1/3 s); a
// game-time wait started afterwards still lasts its game seconds, and a real-time one its real ones.
TEST(Routine, WaitsStartedAfterGameAndRealTimeDivergeKeepTheirOwnClock) {
    const struct {
        const char* how;
        float timeScale, frameSeconds;
    } cases[] = {{"paused 10 s", 0, 10}, {"stalled 2 s", 1, 2}, {"slow motion", 0.25f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Fixture f;
        f.engine.time().timeScale = c.timeScale;
        f.engine.step(c.frameSeconds);
        f.engine.time().timeScale = 1;
        f.frames(1);
        // The smallest gap is the stalled case: 2 s real less 1/3 s of game time, about 1.67 s.
        // That is longer than both waits below, so one measured against the wrong clock would end
        // far too early or too late.
        ASSERT_GT(f.engine.time().unscaledTime - f.engine.time().time, 1.5);
        f.runner->startRoutine(f.runner->gameWait(0.5f));
        f.runner->startRoutine(f.runner->realWait(1.0f));
        f.frames(29);
        EXPECT_TRUE(f.runner->log.empty()) << "0.483 s have passed";
        f.frames(2);
        EXPECT_EQ(f.runner->log, (std::vector<std::string>{"game"}));
        f.frames(30);
        EXPECT_EQ(f.runner->log, (std::vector<std::string>{"game", "real"}));
    }
}

TEST(Routine, NestedRoutineAndUntilResumeOnLaterFrames) {
    Fixture f;
    f.runner->startRoutine(f.runner->parent());
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"child-begin"}))
        << "runs at once up to its first wait";
    f.frames(1);
    // The child's end and the parent's next step fall in the same frame.
    EXPECT_EQ(f.runner->log.back(), "parent-after");
    f.frames(5);
    EXPECT_EQ(f.runner->log.back(), "parent-after");
    f.runner->flag = true;
    f.frames(1);
    EXPECT_EQ(f.runner->log.back(), "flag");
    // A finished routine no longer counts as running.
    EXPECT_EQ(f.engine.routines().count(), 0u);
}

TEST(Routine, DeactivationEndsRoutinesAndReactivationDoesNotRestartThem) {
    Fixture f;
    f.runner->startRoutine(f.runner->gameWait(0.1f));
    f.runner->gameObject().setActive(false);
    // No frame has been stepped: switching the object off ends its routines at once.
    EXPECT_EQ(f.engine.routines().count(), 0u);
    f.runner->gameObject().setActive(true);
    // Half a second, five times the wait, so a surviving routine would have logged by now.
    f.frames(30);
    EXPECT_TRUE(f.runner->log.empty());
    qm::LogCapture log;
    f.runner->gameObject().setActive(false);
    // A refused start returns 0 in place of a handle.
    EXPECT_EQ(f.runner->startRoutine(f.runner->gameWait(0.1f)), 0);
    EXPECT_TRUE(log.contains("inactive"));
}

TEST(Routine, StopOneKeepsOthersAndDestroyEndsAll) {
    Fixture f;
    auto a = f.runner->startRoutine(f.runner->gameWait(0.1f));
    f.runner->startRoutine(f.runner->realWait(0.1f));
    f.runner->stopRoutine(a);
    // 10 frames are 0.167 s, enough for both waits had neither been stopped.
    f.frames(10);
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"real"}));
    f.runner->startRoutine(f.runner->gameWait(1.0f));
    f.engine.destroy(&f.runner->gameObject());
    // Destruction takes effect at the end of a frame, so one has to pass before the count drops.
    f.frames(1);
    EXPECT_EQ(f.engine.routines().count(), 0u);
}

}  // namespace
