// A new player's first run, from an empty data folder (the real save the game creates there, with
// its shipped defaults: the catalogue, the starting cash and the look speed) and only the player's
// inputs: the title card, the language question, the level selection, the first level's cut-scene
// skipped, and the whole tutorial of the first day, serving its two customers at the counter, up
// to the customers coming on their own.
#include <filesystem>

#include "engine/character/FirstPersonController.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Manager.h"
#include "game/data/PrefKeys.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/LiveGame.h"
#include "game/story/TutorialHandler.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kRack = "Shelf_0/Rack_1";

class FirstRun : public StockTest {
protected:
    // The game as the app starts it, from the title card, on the real save.
    ScriptedPlayer& start() {
        LiveGame::Disconnect();
        engine = std::make_unique<Engine>();
        registerDataStartup(*engine);
        registerGameplayScene(*engine);
        registerFlowScenes(*engine);
        engine->boot(kSplashSceneName);
        player = std::make_unique<ScriptedPlayer>(*engine);
        player->frames(2);
        return *player;
    }
    void TearDown() override {
        player.reset();
        engine.reset();
        SaveLoadData::flush();  // the last save lands before the folder goes
        StockTest::TearDown();
    }
    std::string hint() { return text("HUD/TutorialPanel/TutorialText"); }
};

TEST_F(FirstRun, FromTheTitleCardThroughTheMenuAndLevelsToTheEndOfTheTutorial) {
    ASSERT_FALSE(std::filesystem::exists(SaveLoadData::filePath()));
    ScriptedPlayer& p = start();
    p.wait(kSplashSeconds + 0.2f);
    ASSERT_EQ(engine->activeSceneName(), kMainMenuSceneName);
    ASSERT_TRUE(p.isShown("LanguagePanelFirst"));
    ASSERT_TRUE(p.press("LanguagePanelFirstCloseBtn"));
    EXPECT_FALSE(p.isShown("ContinueBtn"));
    ASSERT_TRUE(p.press("LevelsBtn"));
    ASSERT_TRUE(p.press("Level_1"));
    ASSERT_TRUE(p.press("NextBtn"));
    for (int i = 0; i < 60 && engine->activeSceneName() != kGameplaySceneName; ++i) p.frames(1);
    ASSERT_EQ(engine->activeSceneName(), kGameplaySceneName);

    // The opening cut-scene, skipped.
    p.wait(1.0f);
    ASSERT_TRUE(p.isShown("TimelineSkipBtn"));
    ASSERT_TRUE(p.press("TimelineSkipBtn"));
    p.wait(1.5f);
    EXPECT_FALSE(p.isShown("OpeningDay_CutsceneFrame"));

    // The first day, under the new save's look speed (twice the controller's own).
    EXPECT_EQ(GameManager::Instance()->player->getComponent<FirstPersonController>()->RotationSpeed, 2);
    EXPECT_EQ(hint(), "Welcome to your new shop! Drag on the screen to look around.");
    player->dragAcrossLookPad();
    p.wait(0.6f);
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Buy"));
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    for (int s = 0; s < 30 && !engine->find("ItemBox_0"); ++s) p.wait(1);
    ASSERT_NE(engine->find("ItemBox_0"), nullptr) << "no delivery";
    p.wait(1);
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill(kRack, 8));
    goTo({-1.0f, 0, 2.0f});
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(1);
    ASSERT_TRUE(openPricePanel(kRack));
    ASSERT_TRUE(p.press("PriceMarketBtn"));
    ASSERT_TRUE(p.press("PriceOkBtn"));
    ASSERT_TRUE(p.standBefore("DoorSign", 1.2f));
    ASSERT_TRUE(p.press("ActionBtn"));

    // The serving steps: two customers walk in and are served through the counter, the first in
    // cash, the second by card.
    const int servedBefore = LiveGame::Data()->game_Progress->customerStart;
    for (bool card : {false, true}) {
        PaymentManager* pm = PaymentManager::Instance();
        for (int i = 0; i < 1200 && pm->displayedItemOnTable.empty(); ++i) p.wait(0.1f);
        ASSERT_FALSE(pm->displayedItemOnTable.empty()) << "no customer at the till";
        ASSERT_TRUE(p.serveCurrentCustomer());
        EXPECT_EQ(PaymentReturnManager::Instance()->is_ATM, card);
        ASSERT_TRUE(p.closeCounterView());
    }
    EXPECT_EQ(LiveGame::Data()->game_Progress->customerStart, servedBefore + 2);
    int handedOver = 0;
    TutorialHandler::Instance()->tutorialEndedEvent.addListener([&] { ++handedOver; });
    EXPECT_TRUE(p.isShown("HUD/Controls/SpecialCardsBtn"));
    ASSERT_TRUE(p.press("TutorialOkBtn"));
    EXPECT_EQ(hint(), "Well done! Your shop is open and the first customers are on their way.");
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 1);
    EXPECT_EQ(handedOver, 1);
    ASSERT_TRUE(p.press("TutorialOkBtn"));

    // The customers keep coming: within a minute a new one is inside the shop.
    AI_Manager* customers = AI_Manager::Instance();
    EXPECT_TRUE(customers->IsSpawning());
    bool inside = false;
    for (int s = 0; s < 60 && !inside; ++s) {
        p.wait(1);
        inside = !customers->current_Characters.empty();
    }
    EXPECT_TRUE(inside) << "no customer walked in after the tutorial";
    // The first day is in the save file.
    SaveLoadData::flush();
    ASSERT_TRUE(std::filesystem::exists(SaveLoadData::filePath()));

    // Back in the menu the shop can be continued.
    engine->loadScene(kMainMenuSceneName);
    p.frames(3);
    EXPECT_TRUE(p.isShown("ContinueBtn"));
}

}  // namespace
}  // namespace qm::testing
