// The way into the game as a player takes it: the title card, the main menu with its buttons,
// the level selection and the loading screen, on the real scenes with the real save in a
// temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/Loading_Manager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/SkyBoxTween.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/GameplayScene.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/ScriptedPlayer.h"

namespace qm {
namespace {

TEST_F(SceneFlow, FirstStartTitleCardMenuAndPlayIntoTheShop) {
    boot(kSplashSceneName);
    player->wait(kSplashSeconds - 0.2f);
    EXPECT_EQ(scene(), kSplashSceneName);
    EXPECT_TRUE(player->isShown("TitleCard"));
    ASSERT_TRUE(reaches(kMainMenuSceneName, 0.5f));
    player->frames(2);
    // The first start asks for the language; there is nothing to continue yet.
    EXPECT_TRUE(player->isShown("LanguagePanelFirst"));
    EXPECT_EQ(Prefs::getInt("Language"), 1);
    EXPECT_FALSE(player->isShown("ContinueBtn"));
    EXPECT_EQ(text("CashText"), "$300.00");
    ASSERT_TRUE(player->press("LanguagePanelFirstCloseBtn"));
    // Play without a finished tutorial goes straight into the shop through the loading screen,
    // which also puts a frozen game back to normal speed.
    engine->time().timeScale = 0;
    ASSERT_TRUE(player->press("PlayBtn"));
    EXPECT_FALSE(player->isShown("PromptPanel"));
    EXPECT_TRUE(player->isShown("Loading_Panel"));
    EXPECT_EQ(engine->time().timeScale, 1);
    ASSERT_TRUE(reaches(kGameplaySceneName));
    // Back to the menu: the language is not asked again.
    engine->loadScene(kMainMenuSceneName);
    ASSERT_TRUE(reaches(kMainMenuSceneName));
    player->frames(2);
    EXPECT_FALSE(player->isShown("LanguagePanelFirst"));
}

TEST_F(SceneFlow, AFinishedTutorialOffersContinueOrANewGameThatForgetsEverything) {
    Prefs::setInt("Language", 1);
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    Prefs::setInt("Activity", 2);
    boot(kMainMenuSceneName);
    EXPECT_FALSE(player->isShown("LanguagePanelFirst"));
    EXPECT_TRUE(player->isShown("ContinueBtn"));
    LiveGame::Data()->Cash = 1234.5f;
    LiveGame::SaveAndLoad();
    SaveLoadData::flush();
    ASSERT_TRUE(std::filesystem::exists(SaveLoadData::backupPath()));  // an older save lies beside it
    ASSERT_TRUE(player->press("PlayBtn"));
    EXPECT_TRUE(player->isShown("PromptPanel"));
    EXPECT_EQ(scene(), kMainMenuSceneName);
    ASSERT_TRUE(player->press("PromptNewGameBtn"));
    // Every key is gone, the tutorial too, and the save is the new game's (not the backup's).
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 0);
    EXPECT_FALSE(Prefs::hasKey("Activity"));
    EXPECT_EQ(LiveGame::Data()->Cash, 300);
    ASSERT_TRUE(reaches(kGameplaySceneName));
    SaveLoadData::flush();
    EXPECT_EQ(SaveLoadData::LoadData()->Cash, 300);
    // The next menu asks for the language again.
    engine->loadScene(kMainMenuSceneName);
    ASSERT_TRUE(reaches(kMainMenuSceneName));
    player->frames(2);
    EXPECT_TRUE(player->isShown("LanguagePanelFirst"));
}

TEST_F(SceneFlow, ContinueLoadsTheSavedShop) {
    Prefs::setInt("Language", 1);
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    boot(kMainMenuSceneName);
    ASSERT_TRUE(player->press("PlayBtn"));
    ASSERT_TRUE(player->press("PromptContinueBtn"));
    ASSERT_TRUE(reaches(kGameplaySceneName));
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 1);
}

TEST_F(SceneFlow, LevelSelectionUnlocksTheVideoButtonAndStartsTheChosenLevel) {
    Prefs::setInt("Language", 1);
    Prefs::setInt("UnlockedLevel", 5);
    boot(kMainMenuSceneName);
    ASSERT_TRUE(player->press("LevelsBtn"));
    ASSERT_TRUE(player->isShown("LevelSelection"));
    EXPECT_EQ(Prefs::getInt("UnlockedLevel"), 2);  // set back each time the screen starts
    for (int i = 0; i < 6; ++i) EXPECT_EQ(levelOpen(i), i <= 2) << "level " << i + 1;
    EXPECT_EQ(text("LevelCashText"), "300");
    // The video button sits on the first locked level and opens one level per press.
    GameObject* video = engine->find("LevelVideoBtn");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->transform().parent()->gameObject().name, "Level_4");
    ASSERT_TRUE(player->press("LevelVideoBtn"));
    EXPECT_EQ(Prefs::getInt("UnlockedLevel"), 3);
    EXPECT_TRUE(levelOpen(3));
    EXPECT_FALSE(levelOpen(4));
    EXPECT_TRUE(video->activeSelf());
    EXPECT_EQ(video->transform().parent()->gameObject().name, "Level_5");
    ASSERT_TRUE(player->press("LevelVideoBtn"));  // 3 -> 4: hidden, the fifth level opens
    EXPECT_EQ(Prefs::getInt("UnlockedLevel"), 4);
    EXPECT_FALSE(video->activeSelf());
    EXPECT_TRUE(levelOpen(4));
    EXPECT_FALSE(levelOpen(5));
    // +100 shows the plain number and is saved.
    ASSERT_TRUE(player->press("LevelAddCoinsBtn"));
    EXPECT_EQ(text("LevelCashText"), "400");
    SaveLoadData::flush();
    EXPECT_EQ(SaveLoadData::LoadData()->Cash, 400);
    // The level pressed is the level that starts.
    ASSERT_TRUE(player->press("Level_3"));
    EXPECT_EQ(Prefs::getInt("Activity"), 2);
    ASSERT_TRUE(player->press("NextBtn"));
    EXPECT_EQ(Prefs::getInt("Activity"), 2);
    ASSERT_TRUE(reaches(kGameplaySceneName));
}

TEST_F(SceneFlow, LevelSelectionBackReturnsToAFreshMenu) {
    Prefs::setInt("Language", 1);
    boot(kMainMenuSceneName);
    ASSERT_TRUE(player->press("LevelsBtn"));
    ASSERT_TRUE(player->press("LevelVideoBtn"));
    ASSERT_TRUE(player->press("BackBtn"));
    player->frames(10);
    ASSERT_EQ(scene(), kMainMenuSceneName);
    EXPECT_FALSE(player->isShown("LevelSelection"));
    ASSERT_TRUE(player->press("LevelsBtn"));
    EXPECT_EQ(Prefs::getInt("UnlockedLevel"), 2);
    EXPECT_FALSE(levelOpen(3));
}

TEST_F(SceneFlow, SmallMenuButtons) {
    Prefs::setInt("Language", 1);
    boot(kMainMenuSceneName);
    // Coins: 100 more, shown with two decimals and saved, whether or not a video can be shown.
    ASSERT_TRUE(player->press("AddCoinsBtn"));
    EXPECT_EQ(text("CashText"), "$400.00");
    SaveLoadData::flush();
    EXPECT_EQ(SaveLoadData::LoadData()->Cash, 400);
    // Links are settings values, opened through the device's address opener.
    ASSERT_TRUE(player->press("MoreGamesBtn"));
    ASSERT_TRUE(player->press("PrivacyBtn"));
    const auto& opened = engine->service<UrlOpener>().opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("developer"), std::string::npos);
    EXPECT_NE(opened[1].find("privacy"), std::string::npos);
    // The sound switch pauses all audio and shows which way it is.
    auto& audio = engine->service<AudioSystem>();
    for (bool paused : {true, false}) {
        ASSERT_TRUE(player->press("SoundBtn"));
        EXPECT_EQ(audio.paused(), paused);
        EXPECT_EQ(player->isShown("SoundOff"), paused);
        EXPECT_EQ(player->isShown("SoundOn"), !paused);
    }
    ASSERT_TRUE(player->press("SettingsBtn"));
    EXPECT_TRUE(player->isShown("SettingPanel"));
    EXPECT_TRUE(player->isShown("Language_fr"));
}

TEST_F(SceneFlow, ALoadStartedDuringAnotherReplacesIt) {
    Prefs::setInt("Language", 1);
    boot(kMainMenuSceneName);
    Loading_Manager* lm = Loading_Manager::instance();
    ASSERT_NE(lm, nullptr);
    lm->Load_Scene(kSplashSceneName);
    player->frames(1);
    lm->Load_Scene(kGameplaySceneName);
    EXPECT_TRUE(text("ProgressText") == "0%");
    ASSERT_TRUE(reaches(kGameplaySceneName));
    player->wait(kSplashSeconds + 0.5f);
    EXPECT_EQ(scene(), kGameplaySceneName);  // the replaced load never activates
}

// The pause panel's home and restart leave the shop through its loading screen, as every other
// way between the scenes does: the panel covers the shop with its progress, time runs normally
// again, and the scene it names follows. The scenery across the road is a scene of its own that
// comes and goes with the shop (once, however often the shop restarts).
TEST_F(SceneFlow, PausePanelHomeAndRestartGoThroughTheLoadingScreen) {
    auto environments = [&] {
        int n = 0;
        for (Scene* s : engine->loadedScenes()) n += s->name() == kEnvironmentSceneName;
        return n;
    };
    const struct {
        const char* button;
        const char* arrives;
    } cases[] = {{"HomeBtn", kMainMenuSceneName}, {"RestartBtn", kGameplaySceneName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Prefs::setInt("Language", 1);
        Prefs::setInt(PrefKeys::TutorialDone, 1);
        Prefs::setInt("CanShowRate", 0);  // a first start: no rate question over the pause button
        boot(kGameplaySceneName);
        player->wait(8.0f);  // past the level's cut-scene
        EXPECT_EQ(environments(), 1);
        EXPECT_EQ(scene(), kGameplaySceneName);
        ASSERT_NE(engine->find("HouseAcross"), nullptr);
        ASSERT_TRUE(player->press("PauseBtn"));
        engine->time().timeScale = 0;
        Ref<GameObject> shop = engine->find("Managers");
        ASSERT_TRUE(player->press(c.button));
        EXPECT_TRUE(player->isShown("Loading_Panel"));
        EXPECT_EQ(text("ProgressText"), "0%");
        EXPECT_EQ(engine->time().timeScale, 1);
        EXPECT_TRUE(shop) << "the shop stays until the load is ready";
        for (int i = 0; i < 60 && shop; ++i) player->frames(1);
        EXPECT_EQ(scene(), c.arrives);
        player->frames(2);
        EXPECT_FALSE(player->isShown("Loading_Panel"));
        const bool home = std::string(c.arrives) == kMainMenuSceneName;
        if (home) {
            EXPECT_TRUE(player->isShown("ContinueBtn"));
        }
        EXPECT_EQ(environments(), home ? 0 : 1);
        EXPECT_EQ(engine->find("HouseAcross") != nullptr, !home);
        player.reset();
        engine.reset();
    }
}

// Every button of the game answers a press the same way, wherever it was built: the menu's, and
// the shop's with the store, the card terminal's keypad and the change panel's money shown. Held,
// each shrinks to 0.95 in 0.15 s; let go, each is back to 1.
TEST_F(SceneFlow, EveryButtonShrinksWhilePressed) {
    auto pressAll = [&](const char* where, size_t atLeast) {
        std::vector<ui::Button*> found;
        for (Scene* sc : engine->loadedScenes())
            for (GameObject* root : sc->rootObjects()) root->getComponentsInChildren(found);
        ASSERT_GE(found.size(), atLeast) << where;
        std::vector<Ref<ui::Button>> buttons(found.begin(), found.end());
        const ui::PointerEvent touch{};
        for (const Ref<ui::Button>& b : buttons) b->pointerDown(touch);
        player->wait(0.2f);
        for (const Ref<ui::Button>& b : buttons) {
            if (!b || !b->isActiveAndEnabled()) continue;
            EXPECT_NEAR(b->transform().localScale.x, 0.95f, 1e-4f) << where << ": " << b->gameObject().name;
        }
        for (const Ref<ui::Button>& b : buttons)
            if (b) b->pointerUp(touch);
        player->wait(0.2f);
        for (const Ref<ui::Button>& b : buttons) {
            if (!b) continue;
            EXPECT_EQ(b->transform().localScale, glm::vec3(1)) << where << ": " << b->gameObject().name;
        }
    };
    Prefs::setInt("Language", 1);
    boot(kMainMenuSceneName);
    pressAll("menu", 8);

    Prefs::setInt(PrefKeys::TutorialDone, 1);
    engine->loadScene(kGameplaySceneName);
    player->frames(3);
    ASSERT_EQ(scene(), kGameplaySceneName);
    PaymentReturnManager* pay = PaymentReturnManager::Instance();
    for (GameObject* panel :
         {UIManager::Instance()->store_Panel.get(), pay->atm_Panel.get(), pay->cashPanel.get()})
        for (Transform* t = &panel->transform(); t; t = t->parent()) t->gameObject().setActive(true);
    for (const char* b : {"AtmKey_5", "FurnitureTabBtn", "PauseBtn"}) ASSERT_TRUE(player->isShown(b)) << b;
    pressAll("shop", 40);
}

// Outside the shop is the environment scene: the street the customers walk, the sky. It is there
// from the shop's very first frame, whichever way the shop was entered, and goes with the shop.
TEST_F(SceneFlow, TheStreetAndTheSkyComeWithTheShopsFirstFrame) {
    auto sceneOf = [&](const char* name) -> std::string {
        GameObject* o = engine->find(name);
        return o ? o->scene().name() : "<none>";
    };
    auto frameSky = [&] { return engine->service<RenderSystem>().environment().skybox; };
    auto expectOutside = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(sceneOf("Pavement"), kEnvironmentSceneName);
        EXPECT_EQ(sceneOf("Road"), kEnvironmentSceneName);
        EXPECT_EQ(sceneOf("HouseAcross"), kEnvironmentSceneName);
        EXPECT_EQ(sceneOf("Floor"), kGameplaySceneName) << "the inside stays with the shop";
        ASSERT_NE(frameSky(), nullptr);
        EXPECT_EQ(frameSky(), GameManager::Instance()->skyboxMat) << "the sky the settings fade";
    };
    Prefs::setInt("Language", 1);
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    // Started straight into the shop: there before the first step.
    engine = std::make_unique<Engine>();
    registerDataStartup(*engine);
    registerGameplayScene(*engine);
    registerFlowScenes(*engine);
    engine->boot(kGameplaySceneName);
    player = std::make_unique<testing::ScriptedPlayer>(*engine);
    expectOutside("booted");

    // From the menu: the step that brings the shop brings its surroundings too.
    engine->loadScene(kMainMenuSceneName);
    player->frames(1);
    ASSERT_EQ(scene(), kMainMenuSceneName);
    EXPECT_EQ(sceneOf("Pavement"), "<none>");
    EXPECT_EQ(frameSky(), nullptr) << "the sky went with the shop";
    engine->loadScene(kGameplaySceneName);
    player->frames(1);
    ASSERT_EQ(scene(), kGameplaySceneName);
    expectOutside("loaded from the menu");

    // The sky's fade runs on it over the shop's first second.
    EXPECT_GT(frameSky()->getFloat("_Exposure", 1), SkyBoxTween::kExposure);
    player->wait(1.1f);
    EXPECT_FLOAT_EQ(frameSky()->getFloat("_Exposure", 1), SkyBoxTween::kExposure);
}

}  // namespace
}  // namespace qm
