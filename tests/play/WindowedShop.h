#pragma once
// What the windowed play tests share: a fresh data folder, SDL's offscreen drivers, the shop
// registered on an engine, pictures on request (QM_PLAY_SHOTS=DIR) and the run in the real
// windowed loop. A test whose machine cannot make a GL context skips (see noWindow()).
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "app/quillmart/Options.h"
#include "app/quillmart/WindowedLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/window/Window.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/scenes/GameplayScene.h"
#include "tests/data/DataFolderScope.h"

class WindowedShop {
public:
    DataFolderScope data;  // before the engine, so the game reads and writes only this folder
    std::string shotDir;   // where pictures go; empty when none are wanted
    std::string shot;      // file name saved from the next drawn frame, then cleared
    std::string windowError;

    WindowedShop() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (const char* dir = std::getenv("QM_PLAY_SHOTS")) shotDir = dir;
    }

    // A returning player (the tutorial done) coming back to `game`.
    static bool returningPlayer(const GameData& game) {
        qm::Prefs::setInt(PrefKeys::TutorialDone, 1);
        if (!SaveLoadData::SaveData(game)) return false;
        SaveLoadData::flush();
        return true;
    }

    // Made on first use, so that the save and settings the test writes first are what it reads.
    qm::Engine& engine() {
        if (!engine_) {
            engine_.emplace();
            qm::registerGameplayScene(*engine_);
            registerDataStartup(*engine_);
        }
        return *engine_;
    }

    // Plays the shop in a width x height window until a hook ends the run; the loop's exit code.
    int run(int width, int height, WindowedHooks hooks, bool report = false) {
        return run(engine(), qm::kGameplaySceneName, width, height, std::move(hooks), report);
    }
    // The same on an engine of the test's own, starting at `scene`.
    int run(qm::Engine& engine, const char* scene, int width, int height, WindowedHooks hooks,
            bool report = false) {
        Options opt;
        opt.width = width;
        opt.height = height;
        opt.report = report;
        hooks.windowError = &windowError;
        hooks.beforeSwap = [this, own = hooks.beforeSwap](qm::Window& w) {
            if (own) own(w);
            if (shot.empty()) return;
            if (!shotDir.empty()) qm::saveScreenshot(shotDir + "/" + shot, w.drawableSize());
            shot.clear();
        };
        return runWindowed(engine, opt, scene, hooks);
    }
    bool noWindow() const { return !windowError.empty(); }

private:
    std::optional<qm::Engine> engine_;
};
