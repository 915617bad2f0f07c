/*
 * Gives each test a private data folder, then starts an engine on a chosen scene and steps it
 * frame by frame through a scripted player. SetUp only prepares the folder, so a test can set
 * preferences before it calls boot. The query helpers look objects up by name in the running
 * engine and need boot to have run.
 */
#pragma once
// The real game from its first scene on, with the real save and preferences in a temporary data
// folder, driven by the scripted player.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/ScriptedPlayer.h"

namespace qm {

class SceneFlow : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<testing::ScriptedPlayer> player;

    void SetUp() override {
        // Process id and test name keep tests running side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("qm-flow-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        DataFolder::setOverride(dir);
        Prefs::reload();
    }
    void TearDown() override {
        // The player works on the engine, so it goes first. The flush comes before the override is
        // cleared, so a pending save still lands in the temporary folder.
        player.reset();
        engine.reset();
        SaveLoadData::flush();
        DataFolder::clearOverride();
        Prefs::reload();
        std::filesystem::remove_all(dir);
    }
    void boot(const char* scene) {
        // To boot twice in one test, reset player and engine first: the new Engine is built before
        // the assignment destroys the old one.
        engine = std::make_unique<Engine>();
        registerDataStartup(*engine);
        registerGameplayScene(*engine);
        registerFlowScenes(*engine);
        engine->boot(scene);
        player = std::make_unique<testing::ScriptedPlayer>(*engine);
        player->frames(2);
    }
    std::string scene() const { return engine->activeSceneName(); }
    std::string text(const char* name) const {
        GameObject* o = engine->find(name);
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Waits (at most `seconds`) for the scene to become active.
    bool reaches(const std::string& name, float seconds = 2) {
        // Counts frames at 60 a second, not real time: 0.5 gives at most 30 frames, and none if
        // the scene is already active.
        for (int i = 0; i < int(seconds * 60) && scene() != name; ++i) player->frames(1);
        return scene() == name;
    }
    // A level button the player can press, its lock gone.
    bool levelOpen(int i) const {
        // The index is zero-based: levelOpen(3) looks at Level_4.
        GameObject* o = engine->find("Level_" + std::to_string(i + 1));
        if (!o || !o->getComponent<ui::Button>()->interactable) return false;
        for (Transform* c : o->transform().children())
            if (c->gameObject().name == "Lock" && c->gameObject().activeSelf()) return false;
        return true;
    }
};

}  // namespace qm
