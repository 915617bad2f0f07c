// A new shop stocked from nothing, as a player does it: at the computer a shelf and a box of
// packs are bought, the box arrives after the countdown, goes onto the shelf and the packs are
// priced; after quitting and starting again everything is where it was.
#include "game/data/ItemLibrary.h"
#include "game/upkeep/CountdownTimer.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kFirstRack = "Shelf_0/Rack_1";

TEST_F(StockTest, BuyAShelfAndPacksFillAndPriceThemQuitAndFindEverythingWhereItWas) {
    seedCatalogue(300);
    auto& p = play();
    const ItemScriptable* shelfDef = ItemLibrary::shared().find(ProductType::FURNITURE_1);
    const ItemScriptable* packDef = ItemLibrary::shared().find(ProductType::CARD_PACK_1);

    // At the computer: one card shelf, then one box of Ember Starter Packs.
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.isShown("Store_Panel"));
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Buy"));
    ASSERT_NE(engine->find("Shelf_0"), nullptr) << "the shelf stands in the shop at once";
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    const float cash = 300 - shelfDef->boxCost - packDef->boxCost;
    EXPECT_EQ(text("HUD/CashPanel/CoinsText"), Texts::Money(cash));

    // Closing the store starts the countdown; the box lands at the marker when it ends.
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    ASSERT_TRUE(CountdownTimer::Instance()->isTimerStarted);
    for (int s = 0; s < 30 && !engine->find("ItemBox_0"); ++s) p.wait(1);
    ASSERT_NE(engine->find("ItemBox_0"), nullptr) << "no delivery";
    p.wait(1);

    // The box onto the shelf: the rack takes eight of its twelve packs.
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill(kFirstRack, 8));
    p.press("ItemActionBtn");
    EXPECT_EQ(prompt(), "This shelf is full");
    EXPECT_EQ(tagText(kFirstRack), Texts::Money(packDef->cost)) << "a new rack is priced at cost";
    goTo({-1.0f, 0, 2.0f});
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(3.5f);  // the box settles and its place is saved

    // The price: the market price, then ten percent of it more.
    ASSERT_TRUE(openPricePanel(kFirstRack));
    ASSERT_TRUE(p.press("PriceMarketBtn"));
    ASSERT_TRUE(p.press("PriceAddTenBtn"));
    ASSERT_TRUE(p.press("PriceOkBtn"));
    EXPECT_FALSE(p.isShown("PriceSetPanel"));
    const std::string price = Texts::Money(packDef->cost * 1.1f * 1.1f);
    EXPECT_EQ(tagText(kFirstRack), price);

    const GameData before = *save.file;
    const glm::vec3 shelfAt = engine->find("Shelf_0")->transform().position();
    const glm::vec3 boxAt = engine->find("ItemBox_0")->transform().position();
    EXPECT_EQ(before.Cash, cash);
    ASSERT_EQ(before.shelf_Data->size(), 1);
    ASSERT_NE(savedRack(0, 1), nullptr);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 8);
    EXPECT_EQ(Texts::Money(savedRack(0, 1)->rackPriceTag), price);
    ASSERT_NE(savedBox(0), nullptr);
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 4);
    EXPECT_NEAR(savedBox(0)->X_Value, boxAt.x, 0.01f);
    EXPECT_NEAR(savedBox(0)->Z_Value, boxAt.z, 0.01f);
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 0) << "the order was handed over";

    // Quit and start again.
    auto& q = restart();
    EXPECT_EQ(*save.file, before) << "the start changed or repaired nothing";
    EXPECT_LT(glm::distance(engine->find("Shelf_0")->transform().position(), shelfAt), 1e-4f);
    EXPECT_EQ(itemsOn(kFirstRack), 8);
    EXPECT_EQ(rack(kFirstRack).capacityCounter, 8);
    EXPECT_EQ(tagText(kFirstRack), price);
    EXPECT_EQ(Texts::Money(packDef->PriceTagCurrentValue), price) << "the checkout's selling price";
    EXPECT_EQ(text("HUD/CashPanel/CoinsText"), Texts::Money(cash));
    EXPECT_EQ(box("ItemBox_0").Remaining(), 4);
    int shown = 0;
    for (const Ref<GameObject>& slot : box("ItemBox_0").totalItemsInBox) shown += slot && slot->activeSelf();
    EXPECT_EQ(shown, 4) << "the box shows its remaining packs";
    q.wait(1);
    const glm::vec3 boxNow = engine->find("ItemBox_0")->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(boxNow.x, boxNow.z), glm::vec2(boxAt.x, boxAt.z)), 0.01f);

    // And the shop goes on from there: the rest of the box fills the next rack.
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill("Shelf_0/Rack_2", 4));
    EXPECT_EQ(itemsOn("Shelf_0/Rack_2"), 4);
    EXPECT_EQ(box("ItemBox_0").Remaining(), 0);
    EXPECT_FALSE(q.isShown("ItemActionBtn")) << "an empty box offers nothing to place";
}

}  // namespace
}  // namespace qm::testing
