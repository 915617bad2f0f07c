// What recording a game for replays costs: three game minutes of autoplay from an empty data
// folder with the replay recorder on the engine's input tap, the recorder's own calls (each input,
// each step, the state digests each game minute) timed apart from the frame. Counters: the mean
// frame (ms, recording included), the recorder's share of it (%, the goal is under 2) and the
// recording's size per game minute (KB, the goal is at most 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/replay/ReplayRecorder.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/data/Resources_Loader.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/LiveGame.h"
#include "game/replay/RunState.h"
#include "game/scenes/GameplayScene.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The recorder behind a stopwatch.
class TimedTap : public qm::InputTap {
public:
    explicit TimedTap(qm::replay::ReplayRecorder& r) : recorder(r) {}
    void input(const qm::InputEvent& e, qm::InputSlot slot) override {
        const auto t = Clock::now();
        recorder.input(e, slot);
        ms += msSince(t);
    }
    qm::replay::ReplayRecorder& recorder;
    double ms = 0;
};

}  // namespace

static void replay_recording_autoplay_three_game_minutes(benchmark::State& state) {
    constexpr double kSeconds = 180;
    const auto dir = std::filesystem::temp_directory_path() / "qm-bench-replay";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        qm::DataFolder::setOverride(dir);
        qm::Prefs::reload();
        qm::LiveGame::Disconnect();
        qm::Log::setEnabled(false);
        qm::Random::seed(1);
        qm::replay::Header start;
        start.randomState = qm::Random::state();
        qm::replay::ReplayRecorder recorder(start);
        TimedTap tap(recorder);
        auto engine = std::make_unique<qm::Engine>();
        engine->headless = true;
        registerDataStartup(*engine);
        qm::registerGameplayScene(*engine);
        qm::registerFlowScenes(*engine);
        engine->inputTap = &tap;
        qm::autoplay::AutoplaySession session(*engine);
        engine->boot(qm::kSplashSceneName);
        double frameMs = 0;
        long frames = 0;
        std::int64_t minute = 0;
        while (engine->time().time < kSeconds) {
            const auto t = Clock::now();
            const auto r = Clock::now();
            recorder.step(1.0f / 60);
            tap.ms += msSince(r);
            engine->step(1.0f / 60);
            if (const auto m = std::int64_t(std::floor(engine->time().time / 60)); m > minute) {
                const auto h = Clock::now();
                minute = m;
                recorder.hash(qm::replay::hashState(*engine, m));
                tap.ms += msSince(h);
            }
            frameMs += msSince(t);
            ++frames;
            session.afterFrame(0);
        }
        recorder.finish();
        state.counters["mean_frame_ms"] = frameMs / double(frames);
        state.counters["recording_share_percent"] = 100.0 * tap.ms / frameMs;
        state.counters["kb_per_game_minute"] = double(recorder.bytes()) / 1024.0 / (kSeconds / 60);
        engine->inputTap = nullptr;
        session.finish();
        engine.reset();
        qm::Log::setEnabled(true);
        qm::DataFolder::clearOverride();
        std::filesystem::remove_all(dir);
    }
}
BENCHMARK(replay_recording_autoplay_three_game_minutes)->Iterations(1)->Unit(benchmark::kSecond);
