// The first shop day from a fresh start, as a new player meets it: the look-around spotlight,
// the computer, a shelf and a box of packs, the delivery, the rack, the price, the door, the two
// customers served at the counter (one in cash, one by card), a pack opened by hand, the special
// cards, and the end that stores the
// tutorial as done and hands over to the task list. Until its step comes, each object the tutorial leads to
// does not answer.
#include <algorithm>
#include <set>

#include "engine/input/DesktopInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Element.h"
#include "game/checkout/ATM_Manager.h"
#include "game/checkout/PaymentManager.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/customers/AI_Manager.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/TutorialSteps.h"
#include "game/story/TutorialHandler.h"
#include "tests/cards/CardsFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kRack = "Shelf_0/Rack_1";

class TutorialTest : public CardsTest {
protected:
    std::string hint() { return text("HUD/TutorialPanel/TutorialText"); }
    int served() { return LiveGame::Data()->game_Progress->customerStart; }
    // In the counter's close view: bags the products and takes the note or card held out, so the
    // change panel or the terminal shows.
    bool takeThePayment() {
        if (!player->openCounterView()) return false;
        player->wait(ScriptedPlayer::kLandSeconds);
        if (player->bagAllProducts() == 0 || !player->tapCustomerMoney()) return false;
        player->wait(ATM_Manager::kCardStepSeconds * 5 + 0.2f);
        return true;
    }
    // Keys the total shown or gives the change shown, then OK; true once the sale is settled.
    bool finishThePayment() {
        const bool card = PaymentReturnManager::Instance()->is_ATM;
        const std::string screen = "HUD/CounterFocusPanel/CounterScreenPanel/";
        const bool given = card
                               ? player->keyCardAmount(player->label(screen + "TotalRow/TotalText").substr(1))
                               : player->giveChange(player->label(screen + "ChangeRow/ChangeText"));
        return given && player->pressPaymentOk() && !PaymentReturnManager::Instance()->is_Decision_Taken;
    }
    // The hint panel and a panel of the counter share no pixel on screen.
    bool hintClearOf(const char* panel) {
        ui::RectF a = ui::Element::of(*engine->find("HUD/TutorialPanel")).screenRect();
        ui::RectF b = ui::Element::of(*engine->find(panel)).screenRect();
        return p().isShown("HUD/TutorialPanel") && a.intersect(b).empty();
    }
    ScriptedPlayer& p() { return *player; }
    // Waits (game time) until a customer stands at the till with the purchase laid out.
    bool waitForCustomerAtTill(float seconds = 120) {
        PaymentManager* pm = PaymentManager::Instance();
        for (int i = 0; i < int(seconds * 10) && pm->displayedItemOnTable.empty(); ++i) player->wait(0.1f);
        return !pm->displayedItemOnTable.empty();
    }
    bool collidersOn(const std::string& name) {
        GameObject* o = engine->find(name);
        if (!o) return false;
        for (Collider* c : o->getComponents<Collider>())
            if (!c->enabled()) return false;
        return true;
    }
};

TEST_F(TutorialTest, AFreshStartIsLedThroughTheFirstDayToTheCustomers) {
    seedCards();
    auto& p = play(false);
    p.wait(1.0f);

    // Look around: the spotlight dims the screen and the stick waits. Of the tutorial's objects
    // only the first, the computer, answers; the door waits for its step.
    EXPECT_EQ(hint(), "Welcome to your new shop! Drag on the screen to look around.");
    EXPECT_TRUE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay"));
    EXPECT_TRUE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay/LookPadHint"));
    EXPECT_FALSE(GameManager::Instance()->player->getComponentInChildren<TouchJoystick>(true)->enabled());
    EXPECT_TRUE(collidersOn("Computer"));
    EXPECT_FALSE(collidersOn("DoorSign"));
    EXPECT_FALSE(collidersOn("CounterPC"));
    EXPECT_FALSE(collidersOn("Shop/ShopNameBoard"));
    EXPECT_FALSE(p.isShown("HUD/Controls/SpecialCardsBtn")) << "hidden until its step";
    player->dragAcrossLookPad();
    p.wait(0.6f);
    EXPECT_FALSE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay"));
    EXPECT_TRUE(GameManager::Instance()->player->getComponentInChildren<TouchJoystick>(true)->enabled());
    EXPECT_EQ(hint(), "Walk to the computer on the counter and use it.");

    // The store: a shelf, then the packs.
    ASSERT_TRUE(p.useComputer());
    EXPECT_EQ(hint(), "Open the FURNITURE tab and buy a Card Shelf.");
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Buy"));
    EXPECT_EQ(hint(), "Open the CARDS tab and buy a box of Ember Starter Packs.");
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    EXPECT_EQ(hint(), "Close the store and wait for your delivery.");
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    for (int s = 0; s < 30 && !engine->find("ItemBox_0"); ++s) p.wait(1);
    ASSERT_NE(engine->find("ItemBox_0"), nullptr) << "no delivery";
    p.wait(1);
    EXPECT_EQ(hint(), "Your box is outside the door. Pick it up and fill a rack of your shelf.");
    EXPECT_TRUE(p.isShown("TutorialMarker_Delivery"));

    // The rack: its price tag waits until the rack is full.
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill(kRack, 4));
    EXPECT_FALSE(collidersOn(std::string(kRack) + "/PriceTag")) << "the tag answers only at its step";
    ASSERT_TRUE(fill(kRack, 4));
    EXPECT_EQ(hint(), "Tap the price tag under the rack to set your selling price.");
    EXPECT_FALSE(p.isShown("TutorialMarker_Delivery"));
    EXPECT_TRUE(collidersOn(std::string(kRack) + "/PriceTag"));
    EXPECT_FALSE(collidersOn("DoorSign"));
    goTo({-1.0f, 0, 2.0f});
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(1);

    // The price, then the sign by the door: the shop opens. With mouse look on the panel lets the
    // pointer go for its buttons here too (the tutorial keeps the controls shown meanwhile).
    DesktopInput desktop(engine->service<TouchInput>());
    desktop.followOnScreenControls = true;
    desktop.setMouseLook(true);
    p.frames(2);
    ASSERT_TRUE(desktop.pointerCaptured());
    ASSERT_TRUE(openPricePanel(kRack));
    p.frames(2);
    EXPECT_FALSE(desktop.pointerCaptured()) << "the price panel's buttons get a cursor";
    EXPECT_EQ(hint(), "Set a price and press OK. Then turn the sign by the door to Open.");
    EXPECT_TRUE(p.isShown("TutorialMarker_Door"));
    EXPECT_TRUE(collidersOn("DoorSign"));
    EXPECT_FALSE(collidersOn("CounterPC")) << "the counter waits for the serving steps";
    ASSERT_TRUE(p.press("PriceMarketBtn"));
    ASSERT_TRUE(p.press("PriceOkBtn"));
    desktop.setMouseLook(false);
    ASSERT_TRUE(p.standBefore("DoorSign", 1.2f));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_EQ(hint(),
              "A customer is on the way. Use the small till screen on the counter, tap the products, "
              "tap the money, count out the change and press OK.");
    EXPECT_FALSE(p.isShown("TutorialMarker_Door"));
    EXPECT_TRUE(collidersOn("CounterPC")) << "the counter comes after the door";
    EXPECT_FALSE(collidersOn("Shop/ShopNameBoard"));
    EXPECT_FALSE(p.isShown("HUD/Controls/SpecialCardsBtn"));

    // Two customers walk in, one at a time: the first pays in cash, the second by card, each
    // served through the counter.
    const int servedBefore = served();
    ASSERT_TRUE(waitForCustomerAtTill()) << "no customer reached the till";
    ASSERT_TRUE(takeThePayment());
    EXPECT_FALSE(PaymentReturnManager::Instance()->is_ATM) << "pays in cash";
    EXPECT_TRUE(p.isShown("ChangePanel"));
    EXPECT_TRUE(hintClearOf("ChangePanel")) << "the hint leaves the notes and coins free";
    ASSERT_TRUE(finishThePayment());
    EXPECT_EQ(served(), servedBefore + 1);
    ASSERT_TRUE(p.closeCounterView());
    EXPECT_EQ(hint(),
              "Well done! The next customer pays by card: tap the products, tap the card, key the "
              "total into the terminal and press OK.");
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 0);
    ASSERT_TRUE(waitForCustomerAtTill()) << "no second customer";
    int handedOver = 0;
    TutorialHandler::Instance()->tutorialEndedEvent.addListener([&] { ++handedOver; });
    ASSERT_TRUE(takeThePayment());
    EXPECT_TRUE(PaymentReturnManager::Instance()->is_ATM) << "pays by card";
    EXPECT_TRUE(p.isShown("AtmPanel"));
    EXPECT_TRUE(hintClearOf("AtmPanel")) << "the hint leaves the terminal free";
    ASSERT_TRUE(finishThePayment());
    EXPECT_EQ(served(), servedBefore + 2);
    ASSERT_TRUE(p.closeCounterView());

    // A pack of the player's own, opened by hand: no customer comes meanwhile to take the packs.
    EXPECT_EQ(hint(),
              "Now open a pack yourself: take one off your shelf with PICK CARD and press OPEN PACK. Tap the "
              "pack until it tears, turn every card and press OK.");
    EXPECT_TRUE(p.isShown("TutorialMarker_Pack"));
    ASSERT_FALSE(rack(kRack).Items().empty()) << "the customers left packs on the rack";
    ASSERT_TRUE(takeAPack(kRack));
    ASSERT_TRUE(p.press("OpenCardBtn"));
    p.wait(1.1f);
    EXPECT_TRUE(hintClearOf("CardPackTapPanelText")) << "the hint and the view's prompt both read";
    ASSERT_TRUE(openPack(false));
    EXPECT_TRUE(hintClearOf("RevealCardText"));
    ASSERT_TRUE(revealAll());
    EXPECT_TRUE(hintClearOf("TotalTextParent")) << "the summary's OK is not under the hint";
    EXPECT_EQ(collectedTotal(), kCards);
    EXPECT_FALSE(AI_Manager::Instance()->IsSpawning()) << "no customer comes for the packs meanwhile";
    ASSERT_TRUE(p.press("CardOpenOkBtn"));
    EXPECT_FALSE(p.isShown("TutorialMarker_Pack"));

    // The special card shop's step shows its button.
    EXPECT_EQ(hint(), "Packs you open give special cards. SPECIAL CARDS shows your collection.");
    EXPECT_TRUE(p.isShown("HUD/Controls/SpecialCardsBtn"));
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 0);
    EXPECT_FALSE(AI_Manager::Instance()->IsSpawning());
    desktop.setMouseLook(true);
    p.frames(2);
    EXPECT_FALSE(desktop.pointerCaptured()) << "the hint's OK gets a cursor";
    ASSERT_TRUE(p.press("TutorialOkBtn"));

    // The end: done for good, the task list and the store button, every object answers again.
    EXPECT_EQ(hint(), "Well done! Your shop is open and the first customers are on their way.");
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 1);
    EXPECT_EQ(handedOver, 1) << "the customers start once";
    EXPECT_TRUE(AI_Manager::Instance()->IsSpawning());
    EXPECT_EQ(PaymentReturnManager::Instance()->cardShare, PaymentReturnManager::kCardShare);
    EXPECT_TRUE(p.isShown("HUD/TaskPanel"));
    EXPECT_EQ(text("HUD/TaskPanel/TaskText"), "Serve 5 customers");
    EXPECT_EQ(text("HUD/TaskPanel/ExtraDescriptionText"), "0/5");
    EXPECT_TRUE(p.isShown("HUD/Controls/StoreBtn"));
    EXPECT_TRUE(collidersOn("DoorSign"));
    EXPECT_TRUE(collidersOn("Computer"));
    // A late step report (a box dropped, a tag opened) changes nothing now.
    TutorialSteps::Current()->ShowTutorial();
    TutorialSteps::Current()->Activate_Objects_Collider();
    EXPECT_EQ(hint(), "Well done! Your shop is open and the first customers are on their way.");
    ASSERT_TRUE(p.press("TutorialOkBtn"));
    EXPECT_FALSE(p.isShown("HUD/TutorialPanel"));
    EXPECT_EQ(handedOver, 1);
}

TEST_F(TutorialTest, AfterTheTutorialNothingRegistersAndNoHintShows) {
    auto& p = play(true);
    p.wait(1.0f);
    EXPECT_FALSE(p.isShown("HUD/TutorialPanel"));
    EXPECT_FALSE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay"));
    EXPECT_TRUE(TutorialHandler::Instance()->colliderList.empty());
    EXPECT_TRUE(collidersOn("Computer"));
    EXPECT_TRUE(collidersOn("DoorSign"));
    EXPECT_TRUE(collidersOn("CounterPC"));
    EXPECT_TRUE(p.isShown("HUD/Controls/SpecialCardsBtn"));
    TutorialSteps::Current()->ShowTutorial();
    EXPECT_FALSE(p.isShown("HUD/TutorialPanel"));
    EXPECT_TRUE(p.useComputer());
}

// The look step ends on a drag of a real length, whichever way: a nudge leaves the overlay.
TEST_F(TutorialTest, TheLookStepEndsOnADragEitherWayNotOnANudge) {
    auto& p = play(false);
    p.wait(1.0f);
    TouchLookPad& pad = *GameManager::Instance()->player->getComponentInChildren<TouchLookPad>();
    autoplay::LookDrag drag(pad, engine->service<TouchInput>().screenSize);
    const glm::vec2 from = drag.finger();
    auto dragLeft = [&](float pixels) {
        p.script().touchDown(from, 3);
        p.frames(1);
        for (int i = 1; i <= 10; ++i) {
            p.script().touchMove(from - glm::vec2(pixels * float(i) / 10, 0), 3);
            p.frames(1);
        }
        p.script().touchUp(from - glm::vec2(pixels, 0), 3);
        p.wait(0.6f);
    };
    const std::string spotText = "TutorialSpotlightCanvas/SpotlightOverlay/LookPadHint/LookPadHintText";
    EXPECT_EQ(text(spotText), "DRAG HERE TO LOOK AROUND");
    // A mouse click says the player has a mouse: the spotlight tells the right button's way.
    p.script().tap(from, input::kMouseFinger);
    p.frames(3);
    EXPECT_EQ(text(spotText), "HOLD THE RIGHT MOUSE BUTTON AND MOVE THE MOUSE TO LOOK AROUND");
    dragLeft(4);
    EXPECT_TRUE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay")) << "a nudge is no look around";
    EXPECT_EQ(text(spotText), "DRAG HERE TO LOOK AROUND") << "a finger again";
    EXPECT_EQ(hint(), "Welcome to your new shop! Drag on the screen to look around.");
    dragLeft(120);
    EXPECT_FALSE(p.isShown("TutorialSpotlightCanvas/SpotlightOverlay"));
    EXPECT_EQ(hint(), "Walk to the computer on the counter and use it.");
}

// However the tutorial ends, the checkout's own mix of cash and card comes back: here the card
// step forces cards and the customers' own start ends the tutorial.
TEST_F(TutorialTest, EndingTheTutorialAnyWayRestoresThePaymentMix) {
    auto& p = play(false);
    p.wait(1.0f);
    TutorialHandler& t = *TutorialHandler::Instance();
    while (t.CurrentStep() >= 0 && t.tutorial_Data[size_t(t.CurrentStep())].until != "cardSale")
        t.ShowTutorial();
    p.wait(0.1f);
    ASSERT_EQ(PaymentReturnManager::Instance()->cardShare, 1.0f) << "the card step's customer pays by card";
    AI_Manager::Instance()->TutorialNotEnded();
    p.wait(0.1f);
    EXPECT_EQ(PaymentReturnManager::Instance()->cardShare, PaymentReturnManager::kCardShare);
}

// "ToturialDone" read one way everywhere: any value but 0 is a finished tutorial, so a hand-edited
// or later file plays on as after the tutorial.
TEST_F(TutorialTest, AnyStoredValueButZeroIsAFinishedTutorial) {
    for (int value : {1, 2, -1}) {
        auto& p = playWithTutorialKey(value);
        p.wait(1.0f);
        EXPECT_FALSE(p.isShown("HUD/TutorialPanel")) << value;
        EXPECT_TRUE(TutorialHandler::Instance()->colliderList.empty()) << value;
        EXPECT_TRUE(AI_Manager::Instance()->IsSpawning()) << value;
        EXPECT_TRUE(p.isShown("HUD/TaskPanel")) << value;
        EXPECT_TRUE(p.isShown("HUD/Controls/StoreBtn")) << value;
        EXPECT_TRUE(p.standBefore("Shop/ClothMachine", 1.3f)) << value;
        TearDown();
        SetUp();
    }
}

// The serving step's customer walks up to a shop that turns it away (closed, empty racks): once
// nobody is out there for 2 s another is sent, so the step never waits for ever; the spawner
// itself stays idle until the tutorial ends.
TEST_F(TutorialTest, AServingStepCustomerWhoIsTurnedAwayIsReplaced) {
    auto& p = play(false);
    p.wait(1.0f);
    TutorialHandler& t = *TutorialHandler::Instance();
    while (t.CurrentStep() < 8) t.ShowTutorial();  // straight to the cash customer
    AI_Manager& m = *AI_Manager::Instance();
    std::set<const GameObject*> sent;
    int outAtOnce = 0;
    for (int i = 0; i < 90 * 10 && sent.size() < 3; ++i) {
        p.wait(0.1f);
        int out = 0;
        for (const Ref<GameObject>& c : m.totalNPC)
            if (c && c->activeSelf()) {
                sent.insert(c.get());
                ++out;
            }
        outAtOnce = std::max(outAtOnce, out);
    }
    EXPECT_GE(sent.size(), 3u) << "each one turned away is replaced";
    EXPECT_EQ(outAtOnce, 1) << "one at a time";
    EXPECT_FALSE(m.IsSpawning());
    EXPECT_EQ(PaymentReturnManager::Instance()->cardShare, 0.0f) << "the step's customer pays in cash";
}

}  // namespace
}  // namespace qm::testing
