#pragma once
// A headless shop for scenario tests: the real Gameplay scene on an in-memory save (each save
// swaps in a fresh copy, as the data manager does), stored preferences in a temporary folder.
#include <unistd.h>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/ScriptedPlayer.h"

namespace qm::testing {

struct MemorySave {
    GameData defaults;
    std::optional<GameData> file;
    std::unique_ptr<GameData> live;
    int saves = 0, rebuilds = 0;

    MemorySave() {
        defaults.Cash = 100;
        defaults.products_Data.emplace();
        defaults.itemBoxMain.emplace();
        defaults.revealCardSave.emplace();
        defaults.specialCards.emplace();
        defaults.taskData.emplace();
        defaults.game_Progress = Game_Progress{0, 5, 1};
        defaults.shopName = "Quillmart";
        file = defaults;
        live = std::make_unique<GameData>(*file);
    }
    void connect() {
        LiveGame::Connect({[this] { return live.get(); },
                           [this] {
                               file = *live;
                               live = std::make_unique<GameData>(*file);
                               ++saves;
                           },
                           [this] {
                               file = defaults;
                               live = std::make_unique<GameData>(*file);
                               ++rebuilds;
                           }});
    }
};

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-shop-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        DataFolder::setOverride(dir_);
        Prefs::reload();
        save.connect();
    }
    void TearDown() override {
        player.reset();  // its scripted input is a source of the engine's touch layer
        engine.reset();
        LiveGame::Disconnect();
        DataFolder::clearOverride();
        Prefs::reload();
        std::filesystem::remove_all(dir_);
    }
    // Boots the shop; preferences set before this call are what the scene sees at start.
    ScriptedPlayer& play(bool tutorialDone = true) { return playWithTutorialKey(tutorialDone ? 1 : 0); }
    // Boots the shop with "ToturialDone" holding `value` (a hand-edited or later file may hold any).
    ScriptedPlayer& playWithTutorialKey(int value) {
        Prefs::setInt(PrefKeys::TutorialDone, value);
        engine = std::make_unique<Engine>();
        registerGameplayScene(*engine);
        engine->boot(kGameplaySceneName);
        player = std::make_unique<ScriptedPlayer>(*engine);
        player->frames(2);
        return *player;
    }
    // Before play(): three delivered boxes of Ember Starter Packs lying in the shop ("ItemBox_0"
    // to "ItemBox_2", full), also in the defaults a tutorial start rebuilds the save from. A new
    // shop has no box of its own.
    void seedBoxes() {
        static const glm::vec2 kSpots[] = {{0.6f, 2.6f}, {-0.5f, 2.9f}, {1.4f, 1.8f}};
        for (GameData* d : {&*save.file, &save.defaults}) {
            d->itemBoxMain.emplace();
            d->counter = 0;
            for (glm::vec2 at : kSpots) {
                d->itemBoxMain->push_back(
                    ItemBoxMain{ProductType::CARD_PACK_1, d->counter, 12, at.x, 0, at.y});
                d->counter += 1;
            }
        }
        *save.live = *save.file;
    }
    // Boots the shop with those boxes and waits for them to land (they are restored 1 m up).
    ScriptedPlayer& playWithBoxes(bool tutorialDone = true) {
        seedBoxes();
        ScriptedPlayer& p = play(tutorialDone);
        p.wait(1.0f);
        return p;
    }
    GameData& data() { return *save.live; }

    MemorySave save;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptedPlayer> player;

private:
    std::filesystem::path dir_;
};

}  // namespace qm::testing
