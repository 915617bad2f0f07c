// quillmart: the game. Windowed runs step the measured frame time (WindowedLoop); headless runs
// step a fixed 1/60 s as fast as the CPU allows.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/quillmart/DemoScene.h"
#include "app/quillmart/DisplayCheck.h"
#include "app/quillmart/GameplayReport.h"
#include "app/quillmart/Options.h"
#include "app/quillmart/WindowedLoop.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/Resources_Loader.h"
#include "game/scenes/GameplayScene.h"

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;

void printReport(const qm::Engine& engine, double wallSeconds) {
    std::printf("{\"frames\":%ld,\"game_seconds\":%.3f,\"wall_seconds\":%.3f,\"scene\":\"%s\"%s}\n",
                engine.time().frameCount, engine.time().time, wallSeconds, engine.activeSceneName().c_str(),
                gameplayReportFields().c_str());
}
}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillmart: %s\n%s\n", parsed.error.c_str(), usageText());
        return 2;
    }
    const Options& opt = parsed.options;
    if (opt.help) {
        std::printf("%s\n", usageText());
        return 0;
    }
    if (!opt.dataDir.empty()) qm::DataFolder::setOverride(opt.dataDir);
    if (opt.seed) qm::Random::seed(*opt.seed);

    qm::Engine engine;
    engine.headless = opt.headless;
    registerDemoScene(engine);
    registerGameScenes(engine);
    registerDataStartup(engine);  // "TillcardData": the data manager, before the first scene
    // The shop itself; "Demo" is the benchmark and render-check scene.
    std::string first = opt.scene.empty() ? qm::kGameplaySceneName : opt.scene;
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
        return runWindowed(engine, opt, first);
    }

    auto wallStart = std::chrono::steady_clock::now();
    engine.boot(first);
    while (!engine.quitRequested()) {
        if (opt.seconds && engine.time().time >= *opt.seconds - 1e-9) break;
        engine.step(kHeadlessStep);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (opt.report) printReport(engine, wall);
    return 0;
}
