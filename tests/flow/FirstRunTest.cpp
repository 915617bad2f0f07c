// A new player's first run, from an empty data folder (the real save the game creates there, with
// its shipped defaults: the catalogue, the starting cash and the look speed) and only the player's
// inputs: the title card, the language question, the level selection, the first level's cut-scene
// skipped, and the whole tutorial of the first day, serving its two customers at the counter, up
// to the customers coming on their own. Then the same day off the route a new player may take:
// the clothing machine first, the litter early, PLACE ITEMS pressed over and over, ten boxes at
// once.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/character/FirstPersonController.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/physics/Collider.h"
#include "game/checkout/PaymentManager.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/customers/AI_Manager.h"
#include "game/data/PrefKeys.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/UpkeepBuilder.h"
#include "game/story/TutorialContent.h"
#include "game/story/TutorialHandler.h"
#include "tests/cards/CardsFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kRack = "Shelf_0/Rack_1";

class FirstRun : public CardsTest {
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
    // Waits for the shop to load, then skips the opening cut-scene and the story's first
    // conversations (the shop bought, the opening).
    bool intoTheShop() {
        ScriptedPlayer& p = *player;
        for (int i = 0; i < 60 && engine->activeSceneName() != kGameplaySceneName; ++i) p.frames(1);
        if (engine->activeSceneName() != kGameplaySceneName) return false;
        p.wait(1.0f);
        if (!p.isShown("TimelineSkipBtn") || !p.press("TimelineSkipBtn")) return false;
        p.wait(1.5f);
        if (p.isShown("OpeningDay_CutsceneFrame")) return false;
        for (const char* skip : {"ShopDialoguePanelSkipBtn", "DialoguePanelSkipBtn"}) {
            if (!p.isShown(skip) || !p.press(skip)) return false;
            p.wait(0.5f);
        }
        return true;
    }
    // Serves the customer the tutorial sends, through the counter; whether it paid by card.
    std::optional<bool> serveTheNextCustomer() {
        PaymentManager* pm = PaymentManager::Instance();
        for (int i = 0; i < 1200 && pm->displayedItemOnTable.empty(); ++i) player->wait(0.1f);
        if (pm->displayedItemOnTable.empty() || !player->serveCurrentCustomer()) return std::nullopt;
        const bool card = PaymentReturnManager::Instance()->is_ATM;
        if (!player->closeCounterView()) return std::nullopt;
        return card;
    }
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
    ASSERT_TRUE(intoTheShop()) << "the shop and its opening cut-scene, skipped";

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
    EXPECT_EQ(serveTheNextCustomer(), std::optional<bool>(false)) << "the first pays in cash";
    EXPECT_EQ(serveTheNextCustomer(), std::optional<bool>(true)) << "the second by card";
    EXPECT_EQ(LiveGame::Data()->game_Progress->customerStart, servedBefore + 2);
    ASSERT_TRUE(openAPackFrom(kRack));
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

// Off the route: the clothing machine is tried first, the litter is cleaned while the tutorial
// waits for the computer (so every box carried later counts as a pick-up after the clean-up), ten
// boxes are ordered at once and PLACE ITEMS is pressed far more often than the rack holds. The
// day still shows every step once, in order, the customers pay both ways and the checkout's own
// mix of cash and card comes back at the end.
TEST_F(FirstRun, OffTheRouteTheFirstDayStillShowsEveryStepToTheEnd) {
    ScriptedPlayer& p = start();
    p.wait(kSplashSeconds + 0.2f);
    ASSERT_TRUE(p.press("LanguagePanelFirstCloseBtn"));
    ASSERT_TRUE(p.press("PlayBtn"));
    ASSERT_TRUE(intoTheShop());
    std::vector<std::string> seen;
    auto look = [&] {
        if (p.isShown("HUD/TutorialPanel") && (seen.empty() || seen.back() != hint())) seen.push_back(hint());
    };
    look();

    // The look step, dragging left.
    GameObject& me = *GameManager::Instance()->player;
    TouchLookPad& pad = *me.getComponentInChildren<TouchLookPad>();
    autoplay::LookDrag drag(pad, engine->service<TouchInput>().screenSize);
    p.script().touchDown(drag.finger(), 3);
    for (int i = 1; i <= 10; ++i) {
        p.script().touchMove(drag.finger() - glm::vec2(15.0f * float(i), 0), 3);
        p.frames(1);
    }
    p.script().touchUp(drag.finger() - glm::vec2(150, 0), 3);
    p.wait(0.6f);
    look();
    EXPECT_FALSE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay")) << "a leftward drag looks around too";

    // The cabinet by the counter does not answer until the tutorial is over.
    EXPECT_FALSE(p.standBefore("Shop/ClothMachine", 1.3f)) << "nothing to aim at yet";
    EXPECT_FALSE(p.isShown("Store_Panel"));

    // The litter, with the dustbin, before anything else.
    ASSERT_TRUE(p.standBefore("Dustbin", 1.0f));
    ASSERT_TRUE(p.press("ActionBtn"));
    for (int i = 0; i < UpkeepBuilder::kGarbagePieces; ++i) {
        const std::string piece = "GarbagePieces/Garbage_" + std::to_string(i);
        ASSERT_TRUE(p.standBefore(piece, 1.0f)) << piece;
        ASSERT_TRUE(p.press("ActionBtn")) << piece;
        p.wait(0.4f);
    }
    EXPECT_EQ(Prefs::getInt(PrefKeys::Garbage), 1);
    EXPECT_NE(engine->find("Dustbin")->transform().parent(), &pickup().cam->transform()) << "put back";
    look();

    // The store: the shelf, then ten boxes of packs in one order.
    const float cashBefore = LiveGame::Data()->Cash;
    ASSERT_TRUE(p.useComputer());
    look();
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Buy"));
    look();
    ASSERT_TRUE(p.press("CardsTabBtn"));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    look();
    EXPECT_LT(LiveGame::Data()->Cash, cashBefore);
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    for (int s = 0; s < 60 && !engine->find("ItemBox_9"); ++s) p.wait(1);
    ASSERT_NE(engine->find("ItemBox_9"), nullptr) << "ten boxes delivered";
    p.wait(1);
    look();

    // PLACE ITEMS, again and again after the rack is full.
    ASSERT_TRUE(carry("ItemBox_0")) << "the first box, nearest the door";
    look();
    ASSERT_TRUE(aimAtRack(kRack));
    int presses = 0;
    for (; presses < 20 && p.isShown("ItemActionBtn"); ++presses) {
        p.press("ItemActionBtn");
        look();
    }
    EXPECT_GT(presses, rack(kRack).capacity) << "pressed on past a full rack";
    EXPECT_EQ(hint(), "Tap the price tag under the rack to set your selling price.");
    goTo({-1.0f, 0, 2.0f});
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(1);
    look();
    EXPECT_EQ(hint(), "Tap the price tag under the rack to set your selling price.")
        << "a drop moved nothing";
    for (Collider* c : me.getComponents<Collider>()) EXPECT_TRUE(c->enabled()) << "the player stays solid";

    // The price, the door, the two customers, a pack, the special cards.
    ASSERT_TRUE(openPricePanel(kRack));
    look();
    ASSERT_TRUE(p.press("PriceMarketBtn"));
    ASSERT_TRUE(p.press("PriceOkBtn"));
    ASSERT_TRUE(p.standBefore("DoorSign", 1.2f));
    ASSERT_TRUE(p.press("ActionBtn"));
    look();
    EXPECT_EQ(serveTheNextCustomer(), std::optional<bool>(false));
    look();
    EXPECT_EQ(serveTheNextCustomer(), std::optional<bool>(true));
    look();
    ASSERT_TRUE(openAPackFrom(kRack));
    look();
    ASSERT_TRUE(p.press("TutorialOkBtn"));
    look();
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 1);
    ASSERT_TRUE(p.press("TutorialOkBtn"));

    std::vector<std::string> steps;
    for (const TutorialStepContent& c : TutorialContent::Load(TutorialContent::DefaultPath()))
        steps.push_back(c.str);
    EXPECT_EQ(seen, steps) << "every step once, in order";
    EXPECT_EQ(PaymentReturnManager::Instance()->cardShare, PaymentReturnManager::kCardShare);

    // Now the cabinet answers, and its store closes again.
    ASSERT_TRUE(p.standBefore("Shop/ClothMachine", 1.3f));
    ASSERT_TRUE(p.press("ActionBtn"));
    ASSERT_TRUE(p.isShown("Store_Panel"));
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_FALSE(p.isShown("Store_Panel"));
}

}  // namespace
}  // namespace qm::testing
