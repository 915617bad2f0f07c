// One game hour of autoplay from an empty data folder, headless, in this process: through the
// menu and the tutorial, then the shop run by the autoplay player. One iteration; the counters
// are the goals' figures: customers served, consistency errors, the worst and 95th-percentile
// simulation frame (ms), game seconds per wall second, and the peak resident memory (MiB).
// QM_BENCH_AUTOPLAY_SECONDS sets another length (28800 for the eight-hour soak).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/data/PrefKeys.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/autoplay/Autoplayer.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"

namespace {

double reportNumber(const std::string& report, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("\"" + key + "\":(-?[0-9.]+)"))) return -1;
    return std::stod(m[1]);
}

}  // namespace

static void autoplay_game_hour_from_fresh_folder(benchmark::State& state) {
    const char* env = std::getenv("QM_BENCH_AUTOPLAY_SECONDS");
    const double seconds = env ? std::atof(env) : 3600;
    const auto dir = std::filesystem::temp_directory_path() / "qm-bench-autoplay";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        qm::DataFolder::setOverride(dir);
        qm::Prefs::reload();
        qm::LiveGame::Disconnect();
        qm::Random::seed(1);
        auto engine = std::make_unique<qm::Engine>();
        engine->headless = true;
        registerDataStartup(*engine);
        qm::registerGameplayScene(*engine);
        qm::registerFlowScenes(*engine);
        qm::autoplay::AutoplaySession session(*engine);
        engine->boot(qm::kSplashSceneName);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        while (engine->time().time < seconds) {
            const auto t = Clock::now();
            engine->step(1.0f / 60);
            session.afterFrame(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        session.finish();
        const std::string report = session.reportFields();
        state.counters["served"] = session.player() ? session.player()->stats.served : 0;
        state.counters["consistency_errors"] = session.consistencyErrors();
        state.counters["frame_ms_max"] = reportNumber(report, "frame_ms_max");
        state.counters["frame_ms_p95"] = reportNumber(report, "frame_ms_p95");
        state.counters["times_real_time"] = seconds / wall;
        state.counters["peak_rss_mb"] = qm::autoplay::peakRssMb();
        state.counters["tutorial_done"] = qm::Prefs::getInt(PrefKeys::TutorialDone);
        engine.reset();
        SaveLoadData::flush();
    }
    qm::DataFolder::clearOverride();
    std::filesystem::remove_all(dir);
}
BENCHMARK(autoplay_game_hour_from_fresh_folder)->Iterations(1)->Unit(benchmark::kSecond);
