// quillmart: the game. Windowed runs step the measured frame time (WindowedLoop); headless runs
// step a fixed 1/60 s as fast as the CPU allows.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/quillmart/DisplayCheck.h"
#include "app/quillmart/GameEngine.h"
#include "app/quillmart/GameplayReport.h"
#include "app/quillmart/Options.h"
#include "app/quillmart/RunClock.h"
#include "app/quillmart/ReplayRun.h"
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
#include "game/flow/FlowScenes.h"
#include "game/flow/FlowTimes.h"
#include "engine/core/GameObject.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/window/Window.h"
#include "game/gameplay/ProblemReport.h"
#include "game/scenes/GameplayScene.h"
#include "game/views/DevView.h"

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;

// The one --report line: the run's own figures, the window's (windowed), the shop's, the start-up
// timings and the autoplay's.
// Frames and game seconds count every engine of the run (a chaos run starts the game again).
void printReport(const qm::Engine& engine, long frames, double gameSeconds, double wallSeconds,
                 const std::string& windowFields, const qm::autoplay::AutoplaySession* autoplay) {
    char run[256];
    std::snprintf(run, sizeof run, ",\"frames\":%ld,\"game_seconds\":%.3f,\"wall_seconds\":%.3f", frames,
                  gameSeconds, wallSeconds);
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
// --view: what it needs on the command line, or why it cannot run.
std::string viewError(const Options& o) {
    if (!qm::DevView::Known(o.view)) return qm::DevView::UnknownMessage(o.view);
    if (o.headless || o.dataDir.empty() || o.screenshot.empty())
        return "--view needs a window, --data-dir DIR (the prepared shop is written there) and --screenshot FILE";
    return {};
}
// A view is taken in the shop from a fixed seed, its picture written by the view itself (not at the
// end of a timed run); players at a card table come from customers the autoplay serves.
Options forView(Options o) {
    if (o.scene.empty()) o.scene = qm::kGameplaySceneName;
    if (!o.seed) o.seed = 1;
    o.autoplay = o.autoplay || o.view == "card-table";
    return o;
}
}  // namespace

int main(int argc, char** argv) {
    qm::FlowTimes::get();  // the process start, for the start-up timings
    ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillmart: %s\n%s\n", parsed.error.c_str(), usageText());
        return 2;
    }
    if (!parsed.options.view.empty()) {
        parsed.error = viewError(parsed.options);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "quillmart: %s\n", parsed.error.c_str());
            return 2;
        }
        parsed.options = forView(parsed.options);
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
    auto makeEngine = [&] { return makeGameEngine(opt.headless || !opt.replay.empty()); };
    // A replay brings its own seed, data folder and inputs.
    if (!opt.replay.empty()) {
        if (!opt.headless) {
            std::string noDisplay = noDisplayMessage([](const char* name) { return std::getenv(name); });
            if (!noDisplay.empty()) {
                std::fputs(noDisplay.c_str(), stderr);
                return 1;
            }
        }
        return replayRun(opt, makeEngine, [&](qm::Engine& e, const std::string& scene, std::function<bool(float&)> step) {
            WindowedHooks hooks;
            hooks.replayStep = std::move(step);
            return runWindowed(e, opt, scene, hooks);
        });
    }
    // Each launch draws its own cards and countdowns; the seed is logged so a run can be replayed
    // with --seed.
    const std::uint64_t seed =
        opt.seed ? *opt.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    qm::Random::seed(seed);
    qm::Log::info("game", "random seed " + std::to_string(seed));

    if (!opt.view.empty() && !qm::DevView::PrepareDataFolder()) {
        std::fprintf(stderr, "quillmart: could not write the prepared shop into %s\n", opt.dataDir.c_str());
        return 1;
    }
    std::unique_ptr<qm::Engine> engine = makeEngine();
    qm::Ref<qm::DevView> view;
    if (!opt.view.empty())
        engine->addStartupHook([&](qm::Engine& e) {
            qm::DevView& v = e.persistentScene().createObject("DevView").addComponent<qm::DevView>();
            v.view = opt.view;
            view = &v;
        });
    // From the title card; "Demo" is the benchmark and render-check scene.
    std::string first = opt.scene.empty() ? qm::kSplashSceneName : opt.scene;
    if (!engine->hasScene(first)) {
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
    // Every run is recorded (in memory unless --record names a file): a failure or a player's
    // report can then be written as a replay.
    RunRecording recording(opt, seed, first);
    if (std::string error; !recording.open(error)) {
        std::fprintf(stderr, "quillmart: %s\n", error.c_str());
        return 1;
    }
    recording.attach(*engine);
    auto wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<qm::autoplay::AutoplaySession> autoplay;
    // Windowed, the chaos player plays on screen without restarts (the window owns the engine).
    if (opt.autoplay)
        autoplay = std::make_unique<qm::autoplay::AutoplaySession>(
            *engine, opt.chaos ? std::optional<std::uint64_t>(seed) : std::nullopt);
    std::string windowFields;
    int rc = 0;
    long framesBefore = 0;
    double secondsBefore = 0;
    auto runSeconds = [&] { return secondsBefore + engine->time().time; };
    if (autoplay) autoplay->setOnFailure([&](const std::string& text) { recording.failure(text, runSeconds()); });
    qm::ProblemReport::writer() = [&] {
        qm::ProblemReport::Written w;
        w.path = recording.writeReport(runSeconds(), w.error);
        return w;
    };
    if (!opt.headless) {
        WindowedHooks hooks;
        hooks.beforeStep = [&](float dt) { recording.step(dt); };
        hooks.afterFrame = [&](double ms) {
            recording.afterStep(*engine, runSeconds());
            afterFrame(*engine, autoplay.get(), ms);
        };
        hooks.report = &windowFields;
        if (opt.view.empty()) {
            rc = runWindowed(*engine, opt, first, hooks);
        } else {
            bool taken = false;
            // With --seconds the run goes on after the picture, so --report measures the view held.
            hooks.beforeFrame = [&](qm::Window&) {
                return (!taken || opt.seconds) && !(view && !view->failure().empty());
            };
            hooks.beforeSwap = [&](qm::Window& w) {
                if (taken || !view || !view->ready()) return;
                taken = true;
                if (!qm::saveScreenshot(opt.screenshot, w.drawableSize())) rc = 1;
            };
            Options untimed = opt;
            untimed.screenshot.clear();  // written by the view once its state is on screen
            rc = std::max(rc, runWindowed(*engine, untimed, first, hooks));
            if (!taken) {
                std::fprintf(stderr, "quillmart: %s\n",
                             view ? view->failure().c_str() : "the view never started");
                rc = 1;
            }
        }
    } else {
        engine->boot(first);
        RunClock run;
        double runBefore = 0;  // the run clock of the engines before a restart
        while (!engine->quitRequested()) {
            if (opt.seconds && runBefore + run.seconds() >= *opt.seconds - 1e-9) break;
            auto frameStart = std::chrono::steady_clock::now();
            recording.step(kHeadlessStep);
            engine->step(kHeadlessStep);
            run.add(engine->time());
            recording.afterStep(*engine, runSeconds());
            // Headless, a frame is its simulation.
            afterFrame(
                *engine, autoplay.get(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                    .count());
            // The chaos player quits or kills the game: it starts again from what is on disk.
            if (autoplay && autoplay->restartWanted() != qm::autoplay::ChaosLog::Restart::None) {
                const bool kill = autoplay->restartWanted() == qm::autoplay::ChaosLog::Restart::Kill;
                framesBefore += engine->time().frameCount;
                secondsBefore += engine->time().time;
                runBefore += run.seconds();
                run = RunClock{};
                autoplay->beforeRestart();
                engine->inputTap = nullptr;  // what the teardown does again in a replay is not input
                engine.reset();
                recording.restarted(kill ? qm::replay::RestartKind::Kill : qm::replay::RestartKind::Quit,
                                    secondsBefore);
                engine = makeEngine();
                recording.attach(*engine);
                autoplay->restarted(*engine);
                engine->boot(first);
            }
        }
    }
    if (autoplay) autoplay->finish();
    recording.finish();
    qm::ProblemReport::writer() = nullptr;
    engine->inputTap = nullptr;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // A run without a window has no figures worth a line: it said why on stderr.
    if (opt.report && (opt.headless || !windowFields.empty()))
        printReport(*engine, framesBefore + engine->time().frameCount, secondsBefore + engine->time().time, wall,
                    windowFields, autoplay.get());
    return rc;
}
