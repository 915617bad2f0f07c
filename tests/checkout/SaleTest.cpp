// A sale from the shelf to the street: a customer takes a product, queues, is served at the
// counter through the player's inputs, pays, leaves and is recycled.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "game/checkout/ItemOnTable.h"
#include "engine/ui/UiSystem.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoProductNotice.h"
#include "game/gameplay/Texts.h"
#include "tests/checkout/CheckoutFixture.h"
#include "tests/support/PlayedSounds.h"

namespace qm::testing {
namespace {

struct Sale {
    const char* name;
    bool card;
    int packs;
    float price;
    const char* typed;  // keyed on the terminal; empty: the change shown is given
};

class SaleTest : public CheckoutTest, public ::testing::WithParamInterface<Sale> {};

TEST_P(SaleTest, PaidSaleCreditsTheTotalCountsTheCustomerAndSendsItOut) {
    const Sale& sale = GetParam();
    Random::seed(7);
    ScriptedPlayer& p = openShopPaying(sale.card, sale.packs, sale.price);
    GameObject* c = waitForPurchase();
    ASSERT_NE(c, nullptr) << "nobody reached the counter with a purchase";
    const int units = int(PaymentManager::Instance()->displayedItemOnTable.size());
    ASSERT_GE(units, 1);
    ASSERT_LE(units, sale.packs) << "never more units than the racks held";
    EXPECT_EQ(int(rack().Items().size()), sale.packs - units) << "the units left the rack";
    EXPECT_EQ(savedUnits(), sale.packs - units) << "and the save";
    const float cashBefore = data().Cash;

    ASSERT_TRUE(p.openCounterView());
    const std::string total = p.label(kTotal);
    const float charged = std::round(sale.price * float(units) * 100) / 100;  // in whole cents
    EXPECT_EQ(total, Texts::Money(charged));
    p.wait(ScriptedPlayer::kLandSeconds);
    EXPECT_EQ(p.bagAllProducts(), units);
    EXPECT_TRUE(p.isShown("HintPanel"));
    ASSERT_TRUE(p.tapCustomerMoney());
    p.wait(2.7f);
    if (sale.card) {
        ASSERT_TRUE(p.isShown("AtmPanel")) << "the card slid into the terminal";
        EXPECT_FALSE(p.isShown("HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow"));
        ASSERT_TRUE(p.keyCardAmount(sale.typed));
        EXPECT_EQ(p.label("AtmInputText"), std::string("$") + sale.typed);
        EXPECT_EQ(colour("AtmOkBtnText"), PaymentReturnManager::kGreen);
    } else {
        ASSERT_TRUE(p.isShown("ChangePanel"));
        const float received = std::stof(p.label(kReceived).substr(1));
        EXPECT_EQ(received, std::floor(received)) << "a whole-dollar amount";
        EXPECT_GE(received, std::trunc(sale.price * float(units)) + 5);
        ASSERT_TRUE(p.giveChange(p.label(kChange)));
        EXPECT_EQ(p.label(kGiven), p.label(kChange));
        EXPECT_EQ(colour("PaymentOkBtnText"), PaymentReturnManager::kGreen);
    }
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_FALSE(p.isShown("WrongReturnPrompt"));
    EXPECT_NEAR(data().Cash, cashBefore + charged, 1e-4f) << "the amount shown";
    EXPECT_EQ(data().game_Progress->customerStart, 1) << "one customer served";
    EXPECT_EQ(p.label("CustomerStartText"), "1");
    EXPECT_EQ(save.file->Cash, data().Cash) << "saved";
    EXPECT_EQ(p.label(kTotal), "$0.00") << "the counter is cleared";
    EXPECT_EQ(moneyOnCounter(), 0);
    EXPECT_FALSE(p.isShown("AtmCard"));
    // Its place is handed back once it leaves the queue a second later; with the racks emptied
    // the whole queue is let go.
    EXPECT_TRUE(manager().InShop(c)) << "it keeps its place for its second at the counter";
    p.wait(1.1f);
    EXPECT_FALSE(manager().InShop(c));
    EXPECT_EQ(manager().checkReceptionIndex, int(manager().current_Characters.size()));
    if (sale.packs == units) {
        EXPECT_EQ(manager().checkReceptionIndex, 0);
    }

    ASSERT_TRUE(waitUntil(90, [&] { return !c->activeSelf(); }))
        << "the customer walked out and was recycled";
    EXPECT_TRUE(manager().InPool(c));
    EXPECT_FALSE(manager().InShop(c));
    EXPECT_EQ(p.label("CoinsText"), Texts::Money(data().Cash)) << "the HUD shows the new cash";
}

INSTANTIATE_TEST_SUITE_P(Checkout, SaleTest,
                         ::testing::Values(Sale{"CashWithExactChange", false, 3, 3.5f, ""},
                                           Sale{"CardTwelveDollarsTypedAs12", true, 1, 12.0f, "12"},
                                           Sale{"CardPriceOfAFractionOfACentChargedInCents", true, 1, 3.125f,
                                                "3.13"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A payment whose money or card was taken is finished after the player walked away from the
// counter's view and came back: no panel shows outside the view (the card slides in meanwhile),
// the matching one shows again on return and the customer is served.
class LeftPaymentTest : public CheckoutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeftPaymentTest, PaymentLeftMidwayIsFinishedOnReturn) {
    const bool card = GetParam();
    Random::seed(5);
    ScriptedPlayer& p = closedShopPaying(card, 1, 4.25f);
    ASSERT_TRUE(takePayment(p));
    ASSERT_TRUE(p.closeCounterView());
    // The card's slide into the terminal (the one thing still moving) runs to its end.
    ASSERT_TRUE(waitUntil(10, [&] { return engine->service<Tweens>().activeCount() == 0; }));
    p.frames(1);
    EXPECT_FALSE(p.isShown("AtmPanel")) << "nothing to key outside the counter's view";
    EXPECT_FALSE(p.isShown("ChangePanel"));

    ASSERT_TRUE(p.openCounterView());
    EXPECT_EQ(p.isShown("AtmPanel"), card);
    EXPECT_EQ(p.isShown("ChangePanel"), !card);
    if (card)
        ASSERT_TRUE(p.keyCardAmount(p.label(kTotal).substr(1)));
    else
        ASSERT_TRUE(p.giveChange(p.label(kChange)));
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_EQ(data().game_Progress->customerStart, 1) << "served";
    EXPECT_FALSE(PaymentReturnManager::Instance()->is_Decision_Taken);
}

INSTANTIATE_TEST_SUITE_P(Checkout, LeftPaymentTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Card" : "Cash"); });

// Racks of one product saved at different prices (an older build priced a newly filled rack at
// cost and the checkout charged the last restored): every tag shows the one price charged.
TEST_F(CheckoutTest, RacksSavedAtTwoPricesShowAndChargeOne) {
    Random::seed(7);
    seedShop(3, false, 3.0f);
    for (GameData* d : {&*save.file, &save.defaults})
        (*d->shelf_Data)[0].racks->push_back(Racks_Data{ProductType::CARD_PACK_1, 2, 3, 2.0f});
    *save.live = *save.file;
    ScriptedPlayer& p = openShop();
    PaymentReturnManager::Instance()->cardShare = 0;
    Shelf_Main& shelf = *ProductManager::Instance()->shelf_Main.at(0);
    const std::string tag = shelf.RackById(1)->priceTag->tagText->text;
    EXPECT_EQ(shelf.RackById(2)->priceTag->tagText->text, tag);

    ASSERT_NE(leadToCounter(), nullptr);
    const int units = int(PaymentManager::Instance()->displayedItemOnTable.size());
    ASSERT_TRUE(p.openCounterView());
    EXPECT_EQ(p.label(kTotal), Texts::Money(std::stof(tag.substr(1)) * float(units))) << tag << " each";
}

// In the counter's close view the camera rides on the player's body. A customer jostling the body
// between two frames must not move where a tap lands: the products are tapped where they show
// on the screen and are bagged.
TEST_F(CheckoutTest, ProductsTappedWhereTheyShowAreBaggedWhileThePlayerIsJostled) {
    Random::seed(7);
    ScriptedPlayer& p = openShopPaying(false, 3, 3.5f);
    ASSERT_NE(waitForPurchase(), nullptr);
    ASSERT_TRUE(p.openCounterView());
    p.wait(ScriptedPlayer::kLandSeconds);
    PaymentManager* pm = PaymentManager::Instance();
    const size_t units = pm->displayedItemOnTable.size();
    ASSERT_GE(units, 1u);
    Transform& body = GameManager::Instance()->player->transform();
    const glm::vec3 stand = body.position();
    for (size_t i = 0; i < units; ++i) {
        SCOPED_TRACE(i);
        ItemOnTable* unit = pm->displayedItemOnTable.front().get();
        ASSERT_NE(unit, nullptr);
        Camera* cam = Camera::main();
        const glm::vec3 at = cam->worldToScreenPoint(unit->transform().find("Look")->position(),
                                                     glm::ivec2(engine->service<TouchInput>().screenSize));
        ASSERT_GT(at.z, 0) << "the product shows in the close view";
        // Pushed a third of a metre aside, as a customer's shove in a physics step does.
        body.setPosition(stand + glm::vec3(0, 0, i % 2 ? -0.35f : 0.35f));
        p.tapAt({at.x, at.y});
        EXPECT_TRUE(unit->isClicked) << "the tap bagged the product it showed on";
    }
    EXPECT_TRUE(pm->displayedItemOnTable.empty());
    EXPECT_TRUE(p.isShown("HintPanel")) << "on to the payment";
}

TEST_F(CheckoutTest, WrongChangeKeepsTheMoneyOnTheCounterUntilItIsPutRight) {
    Random::seed(11);
    ScriptedPlayer& p = closedShopPaying(false, 1, 3.5f);
    ASSERT_TRUE(takePayment(p));
    p.wait(0.2f);
    const std::string change = p.label(kChange);
    const float cashBefore = data().Cash;
    ASSERT_TRUE(p.giveChange(change));
    ASSERT_TRUE(p.press("Note_1Btn"));  // a dollar too much
    p.wait(0.6f);
    const int pieces = moneyOnCounter();
    EXPECT_GE(pieces, 2);
    EXPECT_EQ(colour("PaymentOkBtnText"), PaymentReturnManager::kRed);
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_TRUE(p.isShown("WrongReturnPrompt"));
    EXPECT_EQ(data().Cash, cashBefore);
    EXPECT_EQ(moneyOnCounter(), pieces) << "the money stays where it lies";
    EXPECT_TRUE(p.isShown("ChangePanel"));

    ASSERT_TRUE(p.press("UndoBtn"));  // the extra dollar goes back to the till
    p.wait(0.4f);
    EXPECT_EQ(moneyOnCounter(), pieces - 1);
    EXPECT_EQ(p.label(kGiven), change);
    EXPECT_EQ(colour("PaymentOkBtnText"), PaymentReturnManager::kGreen);
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_NEAR(data().Cash, cashBefore + 3.5f, 1e-3f);
    EXPECT_FALSE(p.isShown("WrongReturnPrompt"));
}

// Change counted out is heard note by note and coin by coin, and the settled sale rings the till.
TEST_F(CheckoutTest, EachNoteAndCoinOfTheChangeIsHeardAndTheSaleRingsTheTill) {
    Random::seed(11);
    ScriptedPlayer& p = closedShopPaying(false, 1, 3.5f);
    ASSERT_TRUE(takePayment(p));
    p.wait(0.2f);
    PlayedSounds sounds(*engine);
    const auto presses = autoplay::changeButtons(p.label(kChange));
    ASSERT_TRUE(presses && !presses->empty());
    int notes = 0, coins = 0;
    for (const std::string& b : *presses) {
        ASSERT_TRUE(p.press(b));
        (b.rfind("Coin_", 0) == 0 ? coins : notes) += 1;
    }
    EXPECT_EQ(sounds.heardCount("note"), notes);
    EXPECT_EQ(sounds.heardCount("coin"), coins);
    EXPECT_EQ(sounds.heardCount("cash"), 0) << "nothing is rung up before OK";
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_EQ(sounds.heardCount("cash"), 1);
}

TEST_F(CheckoutTest, SellingTheLastProductSendsTheWaitingCustomersAway) {
    Random::seed(5);
    ScriptedPlayer& p = openShopPaying(false, 1, 4.0f);
    GameObject* first = waitForPurchase();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(ProductManager::Instance()->Check_Have_Products()) << "the one pack is on the counter";
    EXPECT_EQ(rack().priceTag->tagText->text, "$0.00");
    ASSERT_TRUE(p.serveCurrentCustomer());
    EXPECT_NEAR(data().Cash, 104.0f, 1e-3f);
    EXPECT_TRUE(p.isShown("NoProductWarningPanel"));
    // Whoever was still queuing is turned away at the counter; nobody is served again.
    ASSERT_TRUE(waitUntil(120, [&] { return manager().current_Characters.empty(); }));
    EXPECT_EQ(manager().checkReceptionIndex, 0);
    p.wait(5);
    EXPECT_TRUE(PaymentManager::Instance()->displayedItemOnTable.empty());
    EXPECT_EQ(data().game_Progress->customerStart, 1);
    EXPECT_NEAR(data().Cash, 104.0f, 1e-3f);
}

// Most customers take several units; each is charged at the shelf's price. Customers are served
// until one buys at least two, so the check does not rest on what one seed draws.
TEST_F(CheckoutTest, SeveralUnitsAreChargedUnitsTimesTheShelfPrice) {
    Random::seed(7);
    constexpr float kPrice = 1.15f;  // a price whose multiples show a per-unit rounding slip
    ScriptedPlayer& p = openShopPaying(false, 8, kPrice);
    int units = 0;
    for (int customer = 0; customer < 6 && units < 2; ++customer) {
        ASSERT_NE(waitForPurchase(), nullptr) << "customer " << customer;
        units = int(PaymentManager::Instance()->displayedItemOnTable.size());
        if (units < 2) {
            ASSERT_TRUE(p.serveCurrentCustomer());
        }
    }
    ASSERT_GE(units, 2) << "six customers in a row took a single unit";
    const float cashBefore = data().Cash;
    if (!p.inCounterView()) {
        ASSERT_TRUE(p.openCounterView());
    }
    const float charged = std::round(kPrice * float(units) * 100) / 100;
    EXPECT_EQ(p.label(kTotal), Texts::Money(charged)) << units << " units";
    ASSERT_TRUE(p.serveCurrentCustomer());
    EXPECT_NEAR(data().Cash, cashBefore + charged, 1e-3f);
    EXPECT_EQ(save.file->Cash, data().Cash);
}

// What a customer hands over is a whole-dollar amount at least five above the total's whole
// dollars, so the change panel's notes and coins always cover the change. Many draws per total.
TEST_F(CheckoutTest, CashHandedOverIsWholeDollarsAtLeastFiveOverTheTotal) {
    Random::seed(13);
    ScriptedPlayer& p = closedShopPaying(false, 1, 3.5f);
    ASSERT_TRUE(takePayment(p));
    p.wait(0.2f);
    ASSERT_TRUE(p.isShown("ChangePanel"));
    PaymentManager* pm = PaymentManager::Instance();
    for (float total : {0.01f, 0.99f, 3.5f, 4.0f, 12.0f, 19.99f, 99.95f, 250.01f}) {
        SCOPED_TRACE(total);
        pm->grandTotal = total;
        float lowest = 1e9f;
        for (int draw = 0; draw < 200; ++draw) {
            pm->Payment_Receiving();
            const float received = std::stof(p.label(kReceived).substr(1));
            ASSERT_EQ(received, std::floor(received)) << "a whole-dollar amount";
            ASSERT_EQ(p.label(kChange), Texts::Money(received - total));
            lowest = std::min(lowest, received);
        }
        EXPECT_EQ(lowest, std::trunc(total) + 5) << "the least a customer hands over";
    }
}

// Only the customer stepping up to the till is served: one crossing the counter's volume on its
// way to a place further back walks on, and the counter still serves the next one at the till.
TEST_F(CheckoutTest, TheCounterServesOnlyTheCustomerSteppingUpToTheTill) {
    Random::seed(11);
    ScriptedPlayer& p = closedShopPaying(false, 2, 3.5f);
    EXPECT_EQ(leadToCounter(0, 1), nullptr) << "served on its way to the second place";
    EXPECT_FALSE(manager().current_Customer);
    EXPECT_FALSE(p.isShown("ShoppingBagOnTable"));
    EXPECT_EQ(int(rack().Items().size()), 2) << "nothing left the racks";
    EXPECT_EQ(leadToCounter(1), customer(1)) << "the one at the till is served";
}

// The empty-racks notice is a short strip that the panels cover: it leaves the crosshair and the
// look pad to the player, the pause menu draws over it, and it goes after a few seconds.
TEST_F(CheckoutTest, EmptyRacksNoticeIsAShortStripUnderThePanels) {
    Random::seed(5);
    ScriptedPlayer& p = openShopPaying(false, 1, 4.0f);
    ASSERT_NE(waitForPurchase(), nullptr);
    ASSERT_TRUE(p.serveCurrentCustomer());
    ASSERT_TRUE(p.isShown("NoProductWarningPanel"));
    EXPECT_EQ(p.label("NoProductText"), "No products on the shelves");
    ASSERT_TRUE(p.closeCounterView());

    auto& hud = engine->service<ui::UiSystem>();
    const ui::RectF notice = ui::Element::of(*engine->find("NoProductWarningPanel")).screenRect();
    const glm::vec2 screen = engine->service<TouchInput>().screenSize;
    EXPECT_FALSE(notice.contains(screen * 0.5f)) << "the crosshair stays clear";
    EXPECT_FALSE(hud.isPointerOverUi(notice.min() + notice.size() * 0.5f)) << "a drag across it turns the view";

    ASSERT_TRUE(p.press("PauseBtn"));
    const auto& items = hud.drawList();
    auto drawn = [&](const char* name) {
        return std::find_if(items.begin(), items.end(),
                            [&](const ui::DrawItem& d) { return d.element->gameObject().name == name; });
    };
    ASSERT_NE(drawn("NoProductWarningPanel"), items.end());
    EXPECT_LT(drawn("NoProductWarningPanel"), drawn("PausedPanel")) << "the pause menu is drawn over it";
    p.wait(NoProductNotice::kShownSeconds);
    EXPECT_FALSE(p.isShown("NoProductWarningPanel"));
    ASSERT_TRUE(p.press("ResumeBtn"));
}

// Restocking a rack takes the notice away at once.
TEST_F(CheckoutTest, EmptyRacksNoticeGoesWhenARackIsStockedAgain) {
    Random::seed(5);
    seedShop(1, true, 4.0f);
    seedBox(ProductType::CARD_PACK_1, 12, 0.6f, 2.6f);
    ScriptedPlayer& p = openShop();
    PaymentReturnManager::Instance()->cardShare = 0;
    ASSERT_NE(waitForPurchase(), nullptr);
    ASSERT_TRUE(p.serveCurrentCustomer());
    ASSERT_TRUE(p.closeCounterView());
    ASSERT_TRUE(p.isShown("NoProductWarningPanel"));
    const double shownAt = engine->time().time;
    ASSERT_TRUE(carry("ItemBox_" + std::to_string(save.file->counter - 1)));
    ASSERT_TRUE(fill("Shelf_0/Rack_1", 1));
    ASSERT_LT(engine->time().time - shownAt, NoProductNotice::kShownSeconds) << "restocked in time to tell";
    EXPECT_FALSE(p.isShown("NoProductWarningPanel"));
}

}  // namespace
}  // namespace qm::testing
