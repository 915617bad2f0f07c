// The timeline player driven by the engine's frames: what the tracks do to their objects, when
// the markers fire, and pause, jumps, skips and the end.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Cutscene : ::testing::Test {
    qm::Engine engine;
    qm::GameObject& rig = engine.createObject("Rig");
    qm::GameObject& camera = engine.createObject("ShotCamera");
    qm::GameObject& props = engine.createObject("Props");
    qm::PlayableDirector& director = rig.addComponent<qm::PlayableDirector>();
    std::vector<std::pair<std::string, double>> fired;  // marker name, director time when it fired
    std::shared_ptr<qm::Timeline> tl = std::make_shared<qm::Timeline>();

    // 4 s: the camera flies from (0,0,0) to (4,0,8), the props are shown from 1 s to 3 s,
    // markers at 0, 2 (a sound cue, not for skips) and 3.5.
    void SetUp() override {
        tl->add<qm::TransformTrack>(&camera).key(0, {0, 0, 0}).key(4, {4, 0, 8});
        tl->add<qm::ActivationTrack>(&props).window(1, 3);
        auto& signals = tl->add<qm::SignalTrack>();
        mark(signals.marker(0), "start");
        mark(signals.marker(2, false), "cue");
        mark(signals.marker(3.5), "end");
        director.timeline = tl;
    }
    void mark(qm::SignalTrack::Marker& m, std::string name) {
        m.event.bindPersistent([this, name] { fired.emplace_back(name, director.time()); });
    }
    void run(double seconds) {
        for (int i = 0, n = int(seconds / kDt + 0.5); i < n; ++i) engine.step(kDt);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& f : fired) n.push_back(f.first);
        return n;
    }
};

TEST_F(Cutscene, PlayMovesSwitchesAndFiresAtTheirTimesThenStopsOnce) {
    int stops = 0;
    director.stopped.addListener([&] { ++stops; });
    director.play();
    EXPECT_EQ(names(), std::vector<std::string>{"start"});  // a marker at 0 fires on play
    EXPECT_FALSE(props.activeSelf());
    run(1.5);
    EXPECT_NEAR(director.time(), 1.5, 1e-4);
    EXPECT_TRUE(props.activeSelf());
    glm::vec3 p = camera.transform().position();
    EXPECT_NEAR(p.x, 1.5f, 1e-3f);
    EXPECT_NEAR(p.z, 3.0f, 1e-3f);
    run(1.6);
    EXPECT_FALSE(props.activeSelf());  // the window ends at 3 s
    run(2.0);
    EXPECT_EQ(director.state(), qm::PlayableDirector::State::Stopped);
    EXPECT_EQ(names(), (std::vector<std::string>{"start", "cue", "end"}));
    EXPECT_NEAR(fired[1].second, 2.0, kDt + 1e-6);
    EXPECT_NEAR(fired[2].second, 3.5, kDt + 1e-6);
    EXPECT_EQ(camera.transform().position(), glm::vec3(4, 0, 8));  // the last instant is evaluated
    EXPECT_EQ(stops, 1);
    run(1.0);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(Cutscene, PauseHoldsEverythingUntilResumed) {
    director.play();
    run(1.5);
    director.pause();
    glm::vec3 held = camera.transform().position();
    run(3.0);
    EXPECT_NEAR(director.time(), 1.5, 1e-4);
    EXPECT_EQ(camera.transform().position(), held);
    EXPECT_TRUE(props.activeSelf());
    director.resume();
    run(0.5);
    EXPECT_NEAR(director.time(), 2.0, 1e-4);
}

TEST_F(Cutscene, GameTimeFreezesItRealTimeDoesNot) {
    director.play();
    engine.time().timeScale = 0;
    run(1.0);
    EXPECT_NEAR(director.time(), 0.0, 1e-6);
    director.updateMode = qm::PlayableDirector::UpdateMode::RealTime;
    run(1.0);
    EXPECT_NEAR(director.time(), 1.0, 1e-4);
}

TEST_F(Cutscene, SkipToTheEndFiresPassedMarkersOnceButNotWatchOnlyCues) {
    int stops = 0;
    director.stopped.addListener([&] { ++stops; });
    director.play();
    run(0.5);
    director.skipToEnd();
    EXPECT_EQ(names(), (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(director.state(), qm::PlayableDirector::State::Stopped);
    EXPECT_EQ(camera.transform().position(), glm::vec3(4, 0, 8));
    EXPECT_EQ(stops, 1);
    director.skipToEnd();  // already stopped: nothing more
    run(1.0);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(stops, 1);
}

TEST_F(Cutscene, SetTimeJustBeforeTheEndLetsTheLastFrameEndIt) {
    director.play();
    run(0.5);
    director.setTime(director.duration() - 0.1);
    EXPECT_EQ(director.state(), qm::PlayableDirector::State::Playing);
    EXPECT_NEAR(director.time(), 3.9, 1e-9);
    EXPECT_EQ(names(), (std::vector<std::string>{"start", "end"}));
    run(0.2);
    EXPECT_EQ(director.state(), qm::PlayableDirector::State::Stopped);
    EXPECT_EQ(fired.size(), 2u);
    // Back to the middle: a jump back fires nothing, the tracks show that instant again.
    director.play();
    run(3.8);
    director.setTime(1.5);
    EXPECT_TRUE(props.activeSelf());
    EXPECT_EQ(fired.size(), 5u);  // start, cue, end of the second run; none from the jump back
}

TEST_F(Cutscene, AMarkerThatStopsTheDirectorEndsTheFrameCleanly) {
    auto& stopper = tl->add<qm::SignalTrack>();
    stopper.marker(1.0).event.bindPersistent([this] { director.stop(); });
    director.play();
    run(2.0);
    EXPECT_EQ(director.state(), qm::PlayableDirector::State::Stopped);
    EXPECT_NEAR(director.time(), 1.0, kDt + 1e-6);
    EXPECT_FALSE(props.activeSelf());  // stopped tracks leave their objects inactive
}

TEST_F(Cutscene, ADestroyedTargetIsSkipped) {
    director.play();
    engine.destroy(&camera);
    run(5.0);
    EXPECT_EQ(director.state(), qm::PlayableDirector::State::Stopped);
    EXPECT_EQ(fired.size(), 3u);
}

TEST(TimelineLength, IsTheSetLengthOrTheLastTrackEnd) {
    qm::Engine engine;
    auto& a = engine.createObject("A");
    qm::Timeline tl;
    tl.setDuration(2);
    EXPECT_EQ(tl.duration(), 2);
    tl.add<qm::ActivationTrack>(&a).window(0.5, 6);
    EXPECT_EQ(tl.duration(), 6);
}

}  // namespace
