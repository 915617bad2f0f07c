// The store panel on the shop computer, played as the player does: sit at the computer, pick a
// tab, raise the quantity, buy; the cash warning and its add-cash button; the order cap; the
// store-level lock; the remembered tab.
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Element.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/Pickable.h"
#include "game/stock/Mac.h"
#include "game/stock/ProductManager.h"
#include "game/story/TaskManager.h"
#include "game/upkeep/CountdownTimer.h"

namespace qm::testing {
namespace {

// Ember Starter Pack: $2.00 a pack, $15.00 a box of packs, cap 10, store level 1.
constexpr const char* kPack = "CARD_PACK_1";

// One order at the cash limit. The name ends up in the test's name, boxes is how often Plus is
// pressed, and for a refused order cashAfter is simply the starting cash as the labels print it.
struct CashCase {
    const char* name;
    float cash;
    int boxes;
    bool bought;
    const char* cashAfter;  // both store labels and the HUD
};
class StoreBuyTest : public StoreTest, public ::testing::WithParamInterface<CashCase> {};

// Fills a cart of c.boxes boxes, presses Buy once and checks both outcomes against c.bought: the
// warning panel shows exactly when the order is refused, and the countdown's isPurchased is set
// exactly when it goes through. The branches then check that cart, record, cash and save move
// together, or that none of them moves.
TEST_P(StoreBuyTest, BuyingPaysAtOnceOrShowsTheCashWarning) {
    const CashCase& c = GetParam();
    // Has to come before play(): it writes the cash into the saved game and its live copy, which
    // the shop starts from.
    seedCatalogue(c.cash);
    auto& p = play();
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.isShown("Store_Panel"));
    ASSERT_TRUE(p.press("CardsTabBtn"));
    Product_Store& r = row(kPack);
    EXPECT_EQ(text(std::string(kPack) + "_Name"), "Ember Starter Pack");
    EXPECT_EQ(text(std::string(kPack) + "_UnitPrice"), "$2.00");
    EXPECT_EQ(text(std::string(kPack) + "_Total"), "$0.00");
    EXPECT_FALSE(usable(r.addToCartBtn)) << "nothing in the cart";
    for (int i = 0; i < c.boxes; ++i) ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));
    EXPECT_EQ(text(std::string(kPack) + "_Amount"), std::to_string(c.boxes));
    // The total is the box price times the boxes, not the pack price: three boxes read $45.00,
    // although one pack costs $2.00.
    EXPECT_EQ(text(std::string(kPack) + "_Total"), Texts::Money(15.0f * float(c.boxes)));
    // Read after the cart is filled and just before Buy, so the comparisons below measure the
    // purchase and not anything written while the store opened.
    const int savesBefore = save.saves;

    ASSERT_TRUE(p.pressRowButton(kPack, "Buy"));
    EXPECT_EQ(text("StoreCashText"), c.cashAfter);
    EXPECT_EQ(text("StoreCashText2"), c.cashAfter);
    EXPECT_EQ(p.isShown("CashWarningPanel"), !c.bought);
    EXPECT_EQ(CountdownTimer::Instance()->isPurchased, c.bought);
    if (c.bought) {
        EXPECT_EQ(text("CoinsText"), c.cashAfter);
        EXPECT_EQ(text(std::string(kPack) + "_Amount"), "0") << "the cart is emptied";
        EXPECT_EQ(text(std::string(kPack) + "_Total"), "$0.00");
        EXPECT_FALSE(usable(r.addToCartBtn));
        EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, c.boxes);
        EXPECT_EQ(Texts::Money(save.file->Cash), c.cashAfter);
        EXPECT_GT(save.saves, savesBefore);
    } else {
        EXPECT_EQ(text(std::string(kPack) + "_Amount"), std::to_string(c.boxes)) << "the cart stays";
        EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 0);
        EXPECT_EQ(save.saves, savesBefore) << "a refused order writes nothing";
    }
}

// A box costs $15. Plenty pays 30 of 300 and keeps 270. Exact pays 45 of 45, so cash equal to the
// total must be enough. OneCentShort has 44.99 against 45 and must be refused, with no rounding in
// the player's favour.
INSTANTIATE_TEST_SUITE_P(Cash, StoreBuyTest,
                         ::testing::Values(CashCase{"Plenty", 300, 2, true, "$270.00"},
                                           CashCase{"Exact", 45, 3, true, "$0.00"},
                                           CashCase{"OneCentShort", 44.99f, 3, false, "$44.99"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grant adds the refused total to the cash instead of only making up the difference. With 10
// in cash and a refused cart of 30 the player gets 40, and buying that cart leaves the original
// 10.
TEST_F(StoreTest, AddCashGrantsTheLastRefusedCartThenTheSameCartBuys) {
    seedCatalogue(10);
    auto& p = play();
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("CardsTabBtn"));
    // A first refusal on another row, then this one: only the latest cart's total is granted.
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_2", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_2", "Buy"));
    // The first warning is closed without taking the cash, so its total has to be replaced by the
    // next refusal and not added to it.
    ASSERT_TRUE(p.press("CashWarningCloseBtn"));
    ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));
    ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));
    ASSERT_TRUE(p.pressRowButton(kPack, "Buy"));
    ASSERT_TRUE(p.isShown("CashWarningPanel"));

    ASSERT_TRUE(p.press("AddCashBtn"));
    EXPECT_FALSE(p.isShown("CashWarningPanel"));
    EXPECT_EQ(text("StoreCashText"), "$40.00") << "10 + the cart's 2 x 15";
    EXPECT_EQ(text("StoreCashText2"), "$40.00");
    EXPECT_EQ(text("CoinsText"), "$40.00") << "the HUD follows the grant";
    // Read from the file: the grant is saved by itself, before anything is bought with it.
    EXPECT_FLOAT_EQ(save.file->Cash, 40);

    ASSERT_TRUE(p.pressRowButton(kPack, "Buy"));
    EXPECT_FALSE(p.isShown("CashWarningPanel"));
    EXPECT_FLOAT_EQ(save.file->Cash, 10);
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 2);
    // The first row's box was put in its cart but never paid for. Buying one row must not order
    // what waits in another.
    EXPECT_EQ(saved(ProductType::CARD_PACK_2).numberOfProducts_Bought, 0);
}

// The row allows undelivered boxes plus cart up to the cap. As boxes keep arriving on the way to
// the computer, the test can't fix the undelivered number in advance: it reads it from the row and
// works out the rest from it.
TEST_F(StoreTest, TheCapCountsBoxesOrderedAndNotYetDelivered) {
    seedCatalogue(1000);
    // An order of 16 left from the last session: its boxes arrive one every 0.25 s from the
    // start, each leaving the order as it comes, while the player goes to the computer.
    saved(ProductType::CARD_PACK_1).max_Product_Buy = 20;
    // saved() returns a reference into the file's record, so these assignments change the save
    // itself.
    saved(ProductType::CARD_PACK_1).numberOfProducts_Bought = 16;
    saved(ProductType::CARD_PACK_2).numberOfProducts_Bought = 10;  // at its cap of 10
    // seedCatalogue has already copied the file to the defaults and the live data, so changes made
    // after it must be copied again, and before play().
    save.defaults = *save.file;
    *save.live = *save.file;
    auto& p = play();
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("CardsTabBtn"));
    Product_Store& r = row(kPack);
    Product_Store& full = row("CARD_PACK_2");
    EXPECT_FALSE(usable(full.plusBtn) || usable(full.minusBtn) || usable(full.addToCartBtn))
        << "a product at its cap cannot be ordered";
    // Taken before any button of this row is pressed. Both bounds matter: at 0 the test would no
    // longer cover undelivered boxes, and at 20 there would be no room left to order.
    const int undelivered = r.tempCounter;
    ASSERT_GT(undelivered, 0) << "the boxes had all arrived before the store opened";
    ASSERT_LT(undelivered, 20);

    ASSERT_TRUE(p.pressRowButton(kPack, "Minus"));
    EXPECT_EQ(text(std::string(kPack) + "_Amount"), "0") << "minus at 0 changes nothing";
    EXPECT_EQ(text(std::string(kPack) + "_Total"), "$0.00");
    const int room = 20 - undelivered;
    // Starts at 1, so it presses Plus room - 1 times and Plus must stay usable after each. With 13
    // undelivered, room is 7: six presses here reach 19, and the one after the loop reaches 20.
    for (int i = 1; i < room; ++i) {
        ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));
        EXPECT_TRUE(usable(r.plusBtn)) << i;
    }
    ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));
    EXPECT_FALSE(usable(r.plusBtn)) << undelivered << " undelivered + " << room
                                    << " in the cart reach the cap of 20";
    // The button is off, so the press itself is refused. Minus then frees one place and the last
    // Plus takes it again, which leaves exactly room boxes in the cart for the purchase below.
    EXPECT_FALSE(p.pressRowButton(kPack, "Plus"));
    ASSERT_TRUE(p.pressRowButton(kPack, "Minus"));
    EXPECT_TRUE(usable(r.plusBtn));
    ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));

    // Counts the delivered pack boxes in the save. The comparison adds 1 for a match and 0
    // otherwise.
    auto packBoxes = [&] {
        int n = 0;
        for (const ItemBoxMain& b : *save.file->itemBoxMain) n += b.productType == ProductType::CARD_PACK_1;
        return n;
    };
    ASSERT_TRUE(p.pressRowButton(kPack, "Buy"));
    // Delivery takes a box off the order and adds it to itemBoxMain, so the sum holds however many
    // have arrived. With 3 of the 16 delivered and 7 bought, it is 20 ordered plus 3 lying in the
    // shop, 23 in all.
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought + packBoxes(), 16 + room)
        << "each box paid for is either delivered or still ordered";
    EXPECT_FALSE(usable(r.plusBtn) || usable(r.addToCartBtn));

    // Once the boxes are delivered they no longer count against the cap.
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    // Long enough for the longest countdown, two seconds of slack and one spawn interval for each
    // of the 20 boxes the cap allows on order.
    p.wait(CountdownTimer::kMaxSeconds + 2 + 20 * ProductManager::kBoxSpawnInterval);
    ASSERT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 0);
    EXPECT_EQ(packBoxes(), 16 + room);
    ASSERT_TRUE(p.useComputer());
    EXPECT_TRUE(usable(r.plusBtn));
}

// Two tables take 120 of the 1000 in cash. The order reaches the cap from nothing, and only then
// is the task looked at.
TEST_F(StoreTest, BuyingFurnitureToItsCapCompletesItsTask) {
    seedCatalogue(1000);
    auto& p = play();
    TaskManager* tasks = TaskManager::Instance();
    // Guards the indexing of taskData[6] below; a shorter list stops the test here.
    ASSERT_GT(tasks->taskData.size(), 6u);
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(p.pressRowButton("TABLE_1", "Plus"));  // Display Table, cap 2
    EXPECT_FALSE(usable(row("TABLE_1").plusBtn));
    ASSERT_TRUE(p.pressRowButton("TABLE_1", "Buy"));
    EXPECT_EQ(saved(ProductType::TABLE_1).numberOfProducts_Bought, 2);
    EXPECT_FLOAT_EQ(save.file->Cash, 880);
    EXPECT_TRUE(tasks->taskData[6].isCompleted) << "Buy and place a table";
    EXPECT_FALSE(tasks->taskData[2].isCompleted);
    EXPECT_FALSE(CountdownTimer::Instance()->isPurchased) << "furniture is not delivered by box";
}

// One row seen at one store level. The product is the row's name in the scene, and its prefix also
// decides which tab the test opens.
struct LockCase {
    const char* name;
    const char* product;
    int storeLevel;
    bool locked;
};
class StoreLockTest : public StoreTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(StoreLockTest, CardProductsAboveTheStoreLevelAreLocked) {
    const LockCase& c = GetParam();
    seedCatalogue(500, c.storeLevel);
    auto& p = play();
    ASSERT_TRUE(p.useComputer());
    // rfind with position 0 can match only at the start, so this is a prefix test: CARD_BOX_2
    // opens the cards tab, FURNITURE_4 the furniture tab. The row's page must be open before its
    // lock is checked.
    ASSERT_TRUE(p.press(std::string(c.product).rfind("CARD", 0) == 0 ? "CardsTabBtn" : "FurnitureTabBtn"));
    const std::string lock = std::string(c.product) + "_Lock";
    EXPECT_EQ(p.isShown(lock), c.locked);
    if (c.locked) {
        EXPECT_EQ(text(std::string(c.product) + "_UnlockText"), "Store Level3");
    }
    // The overlay takes the clicks meant for the row's buttons.
    EXPECT_EQ(p.pressRowButton(c.product, "Plus"), !c.locked);
}

// CARD_BOX_2 unlocks at level 3, so levels 2 and 3 sit on either side of the limit and show that
// reaching the level is enough. FURNITURE_4 is tried at level 1, the lowest level used here.
INSTANTIATE_TEST_SUITE_P(Levels, StoreLockTest,
                         ::testing::Values(LockCase{"BelowLevel", "CARD_BOX_2", 2, true},
                                           LockCase{"AtLevel", "CARD_BOX_2", 3, false},
                                           LockCase{"FurnitureNeverLocked", "FURNITURE_4", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TheLockFollowsTheStoreLevelWhenTheRowIsNextShownInTheChosenLanguage) {
    seedCatalogue(500, 2);
    auto& p = play();
    // Set before the store is opened, so the unlock text is already French when the row is first
    // shown.
    ASSERT_TRUE(engine->service<Localization>().setLanguage("fr"));
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("CardsTabBtn"));
    EXPECT_EQ(text("CARD_BOX_2_UnlockText"), "Niveau du magasin 3");
    // Changes the live data directly, with the row still on screen. The lock must stay until the
    // row is hidden and shown again, which the two tab presses below bring about.
    data().game_Progress->storeLevel = 3;
    EXPECT_TRUE(p.isShown("CARD_BOX_2_Lock")) << "re-evaluated only when the row is shown again";
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    ASSERT_TRUE(p.press("CardsTabBtn"));
    EXPECT_FALSE(p.isShown("CARD_BOX_2_Lock"));
}

TEST_F(StoreTest, TabsShowOnePageAndTheStoreReopensOnTheLastOneAfterARestart) {
    seedCatalogue(300);
    auto& p = play();
    ASSERT_TRUE(p.useComputer());
    EXPECT_TRUE(p.isShown("Tab_FURNITURE")) << "a new game opens on the first tab";
    ASSERT_TRUE(p.press("CardsTabBtn"));
    EXPECT_TRUE(p.isShown("Tab_CARDS"));
    EXPECT_TRUE(p.isShown("CardsTabBtnHighlight"));
    EXPECT_FALSE(p.isShown("Tab_FURNITURE") || p.isShown("Tab_DECORATION"));
    EXPECT_FALSE(p.isShown("FurnitureTabBtnHighlight") || p.isShown("DecorationTabBtnHighlight"));
    ASSERT_TRUE(p.pressRowButton(kPack, "Plus"));
    ASSERT_TRUE(p.pressRowButton(kPack, "Buy"));
    // Index 1 is the cards tab. Choosing a tab is not what this relies on for saving: the purchase
    // just above does the write, and the restart below then finds the tab in the save.
    EXPECT_EQ(save.file->currentMainProductIndex, 1) << "the tab is written with the next save";

    ASSERT_TRUE(p.press("StoreCloseBtn"));
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("RestartBtn"));
    p.frames(2);
    ASSERT_TRUE(p.useComputer());
    EXPECT_TRUE(p.isShown("Tab_CARDS"));
    EXPECT_FALSE(p.isShown("Tab_FURNITURE"));
    // 300 less the one box of 15 bought before the restart, so cash and tab both come back from
    // the same save.
    EXPECT_EQ(text("StoreCashText"), "$285.00");
    EXPECT_EQ(text("StoreCashText2"), "$285.00");
    EXPECT_EQ(text(std::string(kPack) + "_Total"), "$0.00") << "the cart starts empty";
}

TEST_F(StoreTest, ARowMissingFromTheSaveCannotBeOrdered) {
    seedCatalogue(300);
    // Group 1 holds the card products. The record is taken out while the row stays in the scene,
    // so the row has to cope with finding no record.
    auto& cards = *(*save.file->products_Data)[1].single_Product_Data;
    cards.removeAll([](const Single_Product_Data& r) { return r.productType == ProductType::CARD_PACK_2; });
    save.defaults = *save.file;
    *save.live = *save.file;
    auto& p = play();
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("CardsTabBtn"));
    EXPECT_FALSE(usable(row("CARD_PACK_2").plusBtn));
    ASSERT_TRUE(p.pressRowButton(kPack, "Plus")) << "the other rows still work";
    ASSERT_TRUE(p.pressRowButton(kPack, "Buy"));
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 1);
}

TEST_F(StoreTest, TheComputerDoesNothingWhileTheHandsAreFull) {
    seedCatalogue(300);
    auto& p = play();
    // A loose box on the counter's customer side, picked up.
    GameObject& box = engine->activeScene()->createObject("LooseBox");
    // The centre is half the box's 0.4 height above zero, so its underside lies at height 0.
    box.transform().localPosition = {2.4f, 0.2f, -0.6f};
    box.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
    box.addComponent<Rigidbody>().mass = 5;
    box.addComponent<Pickable>();
    ASSERT_TRUE(p.standBefore("LooseBox", 1.0f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    // Without this the refusals below would prove nothing, as they depend on the hands being full.
    ASSERT_TRUE(GameManager::Instance()->player->getComponent<PhysicsPickup>()->isPicked);

    EXPECT_FALSE(p.useComputer()) << "no use is offered while carrying";
    // Calls the computer's action directly, past the button that is not offered, to show that the
    // action itself also refuses while something is carried.
    engine->find("Computer")->getComponent<Mac>()->IAction();  // nor does a use get through
    p.frames(1);
    EXPECT_FALSE(p.isShown("Store_Panel"));
}

// The store as a new player first meets it, in the tutorial: opaque (the HUD does not show through),
// each row saying how many units its box holds, and the tutorial's hint over the header, clear of
// the rows, the tabs and the close button.
TEST_F(StoreTest, TheStoreIsOpaqueSaysTheBoxSizeAndTheHintCoversNoRow) {
    seedCatalogue(300);
    auto& p = play(false);
    p.dragAcrossLookPad();
    p.wait(0.6f);
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.isShown("TutorialPanel"));
    EXPECT_EQ(text(std::string(kPack) + "_BoxSize"), "\u00d712") << "twelve packs in a box";
    EXPECT_EQ(text("CARD_BOX_1_BoxSize"), "\u00d78");

    auto& hud = engine->service<ui::UiSystem>();
    const auto& items = hud.drawList();
    auto rectOf = [&](const std::string& name) {
        return ui::Element::of(*engine->find(name)).screenRect();
    };
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at y 100 and one starting at y 100 are clear of each other.
    auto overlaps = [](ui::RectF a, ui::RectF b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const ui::RectF hint = rectOf("TutorialPanel");
    for (const ui::DrawItem& d : items) {
        const std::string& name = d.element->gameObject().name;
        if (name == "Store_Panel") {
            EXPECT_FLOAT_EQ(d.color.a, 1.0f) << "nothing shows through the store";
        }
        // Picks the controls by name: a "Row_" prefix for the product rows, "TabBtn" anywhere in
        // the name for the tabs, which takes in their highlights too, and two exact names.
        const bool control = name.rfind("Row_", 0) == 0 || name.find("TabBtn") != std::string::npos ||
                             name == "StoreCloseBtn" || name == "StoreCashText2";
        if (control) {
            EXPECT_FALSE(overlaps(hint, d.rect)) << "the hint covers " << name;
        }
    }
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    // The rectangle is asked for again because hint still holds the place over the header. The
    // strip tested runs from y 600 to 720 across a width of 1280.
    EXPECT_TRUE(overlaps(rectOf("TutorialPanel"), ui::RectF{0, 600, 1280, 120})) << "back at the bottom";
}

}  // namespace
}  // namespace qm::testing
