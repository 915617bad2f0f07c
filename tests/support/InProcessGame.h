#pragma once
// The game as main() runs it, in this process and a fresh data folder of its own: the data
// start-up hook, the game's scenes and the autoplay session, booted at the title card and stepped
// at 1/60 s. quit() ends the run as a quit does (the session's last check, the saves on disk), and
// start() afterwards plays on from what the folder holds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"

namespace qm::testing {

class InProcessGame : public ::testing::Test {
protected:
    explicit InProcessGame(std::uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        std::string tpl = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
        dir = ::mkdtemp(tpl.data());
        DataFolder::setOverride(dir);
        Prefs::reload();
        LiveGame::Disconnect();
    }
    void TearDown() override {
        quit();
        DataFolder::clearOverride();
        Prefs::reload();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void start() {
        Random::seed(seed_);
        engine = std::make_unique<Engine>();
        engine->headless = true;
        registerDataStartup(*engine);
        registerGameplayScene(*engine);
        registerFlowScenes(*engine);
        session = std::make_unique<autoplay::AutoplaySession>(*engine);
        engine->boot(kSplashSceneName);
    }
    void stepUntil(double gameSeconds) {
        while (engine->time().time < gameSeconds) {
            engine->step(1.0f / 60);
            session->afterFrame(0);
        }
    }
    void quit() {
        if (session) session->finish();
        session.reset();
        engine.reset();
        SaveLoadData::flush();
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<autoplay::AutoplaySession> session;

private:
    std::uint64_t seed_;
};

}  // namespace qm::testing
