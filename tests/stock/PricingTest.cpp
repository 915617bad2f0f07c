// The price panel as the player uses it: opened from a rack's tag, its labels, its steps, and
// the price applied to every tag of the product and saved.
#include <functional>
#include <limits>

#include "engine/character/FirstPersonController.h"
#include "engine/input/DesktopInput.h"
#include "game/gameplay/UIManager.h"
#include "game/data/ItemLibrary.h"
#include "game/stock/ShelfDataManager.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

class PricingTest : public StockTest {
protected:
    // A card shelf whose racks 1 and 2 hold Ember Starter Packs costing 10.00, priced at cost
    // (and, with `box`, a full box of them lying in the shop as "ItemBox_0").
    ScriptedPlayer& twoPricedRacks(bool box = false) {
        def = ItemLibrary::shared().find(ProductType::CARD_PACK_1);
        oldCost = def->cost;
        def->cost = 10;
        seedCatalogue(300);
        seedFurniture(ProductType::FURNITURE_1, 0);
        for (int r : {1, 2})
            (*save.file->shelf_Data)[0].racks->push_back({ProductType::CARD_PACK_1, r, 3, 10.0f});
        *save.live = *save.file;
        if (box) seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);
        return play();
    }
    void TearDown() override {
        if (def) def->cost = oldCost;
        StockTest::TearDown();
    }
    std::string profit() { return text("ProfitText"); }
    glm::vec4 profitColour() { return engine->find("ProfitText")->getComponent<ui::Text>()->color; }
    float price() { return canvas().m_Slider->value(); }

    ItemScriptable* def = nullptr;
    float oldCost = 0;
};

TEST_F(PricingTest, CostTenGivesMarketElevenAndTheSliderRunsToSixteenFifty) {
    twoPricedRacks();
    ASSERT_TRUE(openPricePanel("Shelf_0/Rack_1"));
    EXPECT_EQ(text("ProductNameText"), "Ember Starter Pack");
    EXPECT_EQ(text("AvgCostText"), "$10.00");
    EXPECT_EQ(text("MarketPriceText"), "$11.00");
    EXPECT_FLOAT_EQ(canvas().m_Slider->minValue(), 0.1f);
    EXPECT_FLOAT_EQ(canvas().m_Slider->maxValue(), 16.5f);
    EXPECT_EQ(text("PriceText"), "$10.00");  // opens on the current price

    struct Case {
        float price;
        const char* profit;
        glm::vec4 colour;
    };
    for (const Case& c :
         {Case{12, "$2.00", {0, 1, 0, 1}}, Case{10, "$0.00", {1, 1, 1, 1}}, Case{9, "-$1.00", {1, 0, 0, 1}}}) {
        dragPrice(c.price);
        EXPECT_EQ(profit(), c.profit) << c.price;
        EXPECT_EQ(profitColour(), c.colour) << c.price;
    }
}

TEST_F(PricingTest, StepButtonsMoveByTenPercentOfMarketRoundToEvenAndStayInRange) {
    auto& p = twoPricedRacks();
    ASSERT_TRUE(openPricePanel("Shelf_0/Rack_1"));
    struct Step {
        float from;
        const char* button;
        const char* shows;
    };
    const Step steps[] = {{12.0f, "PriceAddTenBtn", "$13.10"}, {12.0f, "PriceReduceTenBtn", "$10.90"},
                          {16.0f, "PriceAddTenBtn", "$16.50"}, {0.5f, "PriceReduceTenBtn", "$0.10"},
                          {3.0f, "PriceMarketBtn", "$11.00"},  {12.5f, "PriceRoundBtn", "$12.00"},
                          {13.5f, "PriceRoundBtn", "$14.00"},  {0.3f, "PriceRoundBtn", "$0.10"},
                          {16.5f, "PriceRoundBtn", "$16.00"}};
    for (const Step& s : steps) {
        dragPrice(s.from);
        ASSERT_TRUE(p.press(s.button)) << s.button;
        EXPECT_EQ(text("PriceText"), s.shows) << s.button << " from " << s.from;
    }
}

TEST_F(PricingTest, APriceSetOnOneRackIsOnEveryTagOfTheProductAndInEachRecord) {
    auto& p = twoPricedRacks();
    ASSERT_TRUE(openPricePanel("Shelf_0/Rack_1"));
    dragPrice(12);
    for (const char* r : {"Shelf_0/Rack_1", "Shelf_0/Rack_2"}) EXPECT_EQ(tagText(r), "$12.00") << r;
    EXPECT_FLOAT_EQ(savedRack(0, 1)->rackPriceTag, 12.0f);
    EXPECT_FLOAT_EQ(savedRack(0, 2)->rackPriceTag, 12.0f);
    EXPECT_FLOAT_EQ(def->PriceTagCurrentValue, 12.0f);

    ASSERT_TRUE(p.press("PriceOkBtn"));
    EXPECT_FALSE(p.isShown("PriceSetPanel"));
    auto* fp = GameManager::Instance()->player->getComponent<FirstPersonController>();
    EXPECT_GT(fp->MoveSpeed, 0.0f) << "the player walks again";

    // Back after a restart: each tag shows its saved price.
    restart();
    for (const char* r : {"Shelf_0/Rack_1", "Shelf_0/Rack_2"}) EXPECT_EQ(tagText(r), "$12.00") << r;
}

// One product, one price: a rack filled after the price was set shows that price, the checkout
// charges it, and so it stays after a restart.
TEST_F(PricingTest, ANewRackOfAPricedProductShowsItsPriceAlsoAfterARestart) {
    auto& p = twoPricedRacks(true);
    ASSERT_TRUE(openPricePanel("Shelf_0/Rack_1"));
    dragPrice(12);
    ASSERT_TRUE(p.press("PriceOkBtn"));
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill("Shelf_0/Rack_0", 2));
    ASSERT_EQ(itemsOn("Shelf_0/Rack_0"), 2);
    for (int r : {0, 1, 2}) {
        EXPECT_EQ(tagText("Shelf_0/Rack_" + std::to_string(r)), "$12.00") << r;
        EXPECT_FLOAT_EQ(savedRack(0, r)->rackPriceTag, 12.0f) << r;
    }
    EXPECT_FLOAT_EQ(def->PriceTagCurrentValue, 12.0f) << "what the checkout charges";

    restart();
    for (int r : {0, 1, 2}) EXPECT_EQ(tagText("Shelf_0/Rack_" + std::to_string(r)), "$12.00") << r;
    EXPECT_FLOAT_EQ(def->PriceTagCurrentValue, 12.0f);
}

// Prices and cash from the save that are no amount: a tag showed "$nan" and every sale stopped,
// NaN cash paid for any order. Loaded, the racks sell at the cost and the cash is 0.
TEST_F(PricingTest, PricesAndCashThatAreNoAmountLoadAsTheCostAndZero) {
    seedCatalogue(std::numeric_limits<float>::quiet_NaN());
    seedFurniture(ProductType::FURNITURE_1, 0);
    auto& racks = *(*save.file->shelf_Data)[0].racks;
    racks.push_back({ProductType::CARD_PACK_1, 1, 3, std::numeric_limits<float>::quiet_NaN()});
    racks.push_back({ProductType::CARD_PACK_1, 2, 3, 3.4e38f});
    checkedAsLoaded();
    auto& p = play();
    const ItemScriptable& pack = *ItemLibrary::shared().find(ProductType::CARD_PACK_1);
    for (const char* r : {"Shelf_0/Rack_1", "Shelf_0/Rack_2"})
        EXPECT_EQ(tagText(r), Texts::Money(pack.cost)) << r;
    EXPECT_FLOAT_EQ(pack.PriceTagCurrentValue, pack.cost) << "what the checkout charges";
    EXPECT_EQ(p.label("CoinsText"), "$0.00");

    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    EXPECT_TRUE(p.isShown("CashWarningPanel"));
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 0) << "nothing bought";
}

TEST_F(PricingTest, HoldingPlusRaisesTwoDollarsASecondUntilLetGo) {
    auto& p = twoPricedRacks();
    ASSERT_TRUE(openPricePanel("Shelf_0/Rack_1"));
    dragPrice(12);
    hold("PricePlusBtn", 1.0f);
    EXPECT_NEAR(price(), 14.0f, 0.15f);
    const float released = price();
    p.wait(0.5f);
    EXPECT_FLOAT_EQ(price(), released);
    EXPECT_EQ(tagText("Shelf_0/Rack_2"), Texts::Money(released));
    EXPECT_FLOAT_EQ(savedRack(0, 2)->rackPriceTag, released);
}

TEST_F(PricingTest, TagOfAnEmptyRackOpensNoPanel) {
    twoPricedRacks();
    ASSERT_FALSE(openPricePanel("Shelf_0/Rack_0"));
    EXPECT_EQ(prompt(), "Don't have products in Rack");
}

// With mouse look on (Tab), the pointer is captured for turning; every panel lets it go so its
// buttons can be clicked, and closing the panel captures it again.
TEST_F(PricingTest, MouseLookLetsThePointerGoForEachPanelAndTakesItBack) {
    auto& p = twoPricedRacks();
    DesktopInput desktop(engine->service<TouchInput>());
    desktop.followOnScreenControls = true;
    desktop.setMouseLook(true);
    struct Panel {
        const char* name;
        std::function<bool()> open;
        const char* closeButton;
    } panels[] = {
        {"store", [&] { return p.useComputer() && p.isShown("Store_Panel"); }, "StoreCloseBtn"},
        {"price", [&] { return openPricePanel("Shelf_0/Rack_1"); }, "PriceOkBtn"},
        {"pause", [&] { return p.press("PauseBtn"); }, "ResumeBtn"},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        p.frames(2);
        ASSERT_TRUE(desktop.pointerCaptured());
        // The player walks up with the look captured; the scripted look drag stands in for the mouse.
        ASSERT_TRUE(panel.open());
        p.frames(2);
        EXPECT_FALSE(desktop.pointerCaptured()) << "the panel's buttons get a cursor";
        ASSERT_TRUE(p.press(panel.closeButton));
        p.wait(UIManager::kFadeSeconds);
        EXPECT_TRUE(desktop.pointerCaptured()) << "closed, the look takes the pointer back";
    }
}

}  // namespace
}  // namespace qm::testing
