// quillmart: the game. Windowed runs step the measured frame time (WindowedLoop); headless runs
// step a fixed 1/60 s as fast as the CPU allows.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/quillmart/DemoScene.h"
#include "app/quillmart/DisplayCheck.h"
#include "app/quillmart/GameplayReport.h"
#include "app/quillmart/Options.h"
#include "app/quillmart/RunClock.h"
#include "app/quillmart/RunReport.h"
#include "app/quillmart/WindowedLoop.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/TWAdsTest.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/data/Resources_Loader.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/FlowTimes.h"
#include "game/scenes/GameplayScene.h"

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;

// The one --report line: the run's own figures, the window's (windowed), the shop's, the start-up
// timings and the autoplay's.
void printReport(const qm::Engine& engine, double wallSeconds, const std::string& windowFields,
                 const qm::autoplay::AutoplaySession* autoplay) {
    char run[256];
    std::snprintf(run, sizeof run, ",\"frames\":%ld,\"game_seconds\":%.3f,\"wall_seconds\":%.3f",
                  engine.time().frameCount, engine.time().time, wallSeconds);
    std::printf("%s\n", runReport({run, reportText("scene", engine.activeSceneName()), windowFields,
                                   gameplayReportFields(), qm::FlowTimes::get().reportFields(),
                                   autoplay ? autoplay->reportFields() : std::string()})
                            .c_str());
}
// Per frame: the start-up timings, and the autoplay's bookkeeping (frame time, checks).
void afterFrame(qm::Engine& engine, qm::autoplay::AutoplaySession* autoplay, double frameMs) {
    qm::FlowTimes::get().frame(engine.activeSceneName());
    if (autoplay) autoplay->afterFrame(frameMs);
}
}  // namespace

int main(int argc, char** argv) {
    qm::FlowTimes::get();  // the process start, for the start-up timings
    ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillmart: %s\n%s\n", parsed.error.c_str(), usageText());
        return 2;
    }
    const Options& opt = parsed.options;
    if (opt.version) {
        std::printf("%s\n", versionText());
        return 0;
    }
    if (!opt.dataDir.empty()) qm::DataFolder::setOverride(opt.dataDir);
    qm::TWAdsTest::OpenAtStart = opt.adsTest;
    qm::IH_VideoAdsManager::ShowOnReady = opt.promoVideo;
    const qm::ContentFolder::Found content = qm::ContentFolder::locate();
    if (opt.help) {
        std::string found =
            content.found ? content.path : "none found (looked in " + content.lookedIn() + ")";
        std::printf("%s", helpText(qm::DataFolder::location(), found).c_str());
        return 0;
    }
    // Without its content the game cannot even build a scene: one clear line, not a cascade.
    if (!content.found) {
        std::fprintf(stderr, "quillmart: %s\n", content.error().c_str());
        return 1;
    }
    // Each launch draws its own cards and countdowns; the seed is logged so a run can be replayed
    // with --seed.
    const std::uint64_t seed =
        opt.seed ? *opt.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    qm::Random::seed(seed);
    qm::Log::info("game", "random seed " + std::to_string(seed));

    qm::Engine engine;
    engine.headless = opt.headless;
    registerDemoScene(engine);
    registerGameScenes(engine);
    registerDataStartup(engine);  // "TillcardData": the data manager, before the first scene
    // From the title card; "Demo" is the benchmark and render-check scene.
    std::string first = opt.scene.empty() ? qm::kSplashSceneName : opt.scene;
    if (!engine.hasScene(first)) {
        std::fprintf(stderr, "quillmart: no scene named '%s'\n", first.c_str());
        return 2;
    }

    if (!opt.headless) {
        std::string noDisplay = noDisplayMessage([](const char* name) { return std::getenv(name); });
        if (!noDisplay.empty()) {
            std::fputs(noDisplay.c_str(), stderr);
            return 1;
        }
    }
    auto wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<qm::autoplay::AutoplaySession> autoplay;
    if (opt.autoplay) autoplay = std::make_unique<qm::autoplay::AutoplaySession>(engine);
    std::string windowFields;
    int rc = 0;
    if (!opt.headless) {
        WindowedHooks hooks;
        hooks.afterFrame = [&](double ms) { afterFrame(engine, autoplay.get(), ms); };
        hooks.report = &windowFields;
        rc = runWindowed(engine, opt, first, hooks);
    } else {
        engine.boot(first);
        RunClock run;
        while (!engine.quitRequested()) {
            if (opt.seconds && run.seconds() >= *opt.seconds - 1e-9) break;
            auto frameStart = std::chrono::steady_clock::now();
            engine.step(kHeadlessStep);
            run.add(engine.time());
            // Headless, a frame is its simulation.
            afterFrame(
                engine, autoplay.get(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                    .count());
        }
    }
    if (autoplay) autoplay->finish();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // A run without a window has no figures worth a line: it said why on stderr.
    if (opt.report && (opt.headless || !windowFields.empty()))
        printReport(engine, wall, windowFields, autoplay.get());
    return rc;
}
