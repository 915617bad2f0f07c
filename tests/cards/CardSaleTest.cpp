// A special card sold like any product: placed on a card table from the collection, priced with
// the rack's tag, taken by a customer and paid for at the counter; afterwards the till, the table,
// the collection and the save tell the same story, also after a restart.
#include <cmath>
#include <functional>

#include "engine/core/Random.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Manager.h"
#include "game/gameplay/Texts.h"
#include "tests/cards/CardsFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kTotal = "HUD/CounterFocusPanel/CounterScreenPanel/TotalRow/TotalText";
constexpr const char* kChange = "HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow/ChangeText";
constexpr const char* kGiven = "HUD/CounterFocusPanel/CounterScreenPanel/GivenRow/GivenText";

struct CardSale {
    const char* name;
    bool card;  // the customer pays by card (else cash, with the change shown given back)
};

class CardSaleTest : public CardsTest, public ::testing::WithParamInterface<CardSale> {
protected:
    bool waitUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            player->frames(1);
        }
        return done();
    }
};

TEST_P(CardSaleTest, APlacedSpecialCardIsPricedAndSoldAtTheCounter) {
    const CardSale& sale = GetParam();
    constexpr ProductType kCard = ProductType::Emberwing;
    constexpr float kPrice = 4.2f;
    Random::seed(7);
    // A closed shop whose only furniture is a card table, empty; two cards of a type collected.
    seedCards();
    seedFurniture(ProductType::CARD_TABLE_1, 0);
    seedCollected(kCard, 2);
    save.file->shop_Status = false;
    *save.live = *save.file;
    auto& p = play();
    PaymentReturnManager::Instance()->cardShare = sale.card ? 1.0f : 0.0f;

    ASSERT_TRUE(openSpecialCardShop());
    ASSERT_TRUE(pickFromShop(kCard));
    ASSERT_TRUE(placeCard(kTableRack));
    ASSERT_EQ(itemsOn(kTableRack), 1);
    EXPECT_EQ(collected(kCard), 1) << "the placed card left the collection";
    ASSERT_TRUE(openPricePanel(kTableRack));
    dragPrice(kPrice);
    p.press("PriceOkBtn");
    ASSERT_EQ(tagText(kTableRack), "$4.20");
    ASSERT_NE(savedRack(0, 0), nullptr);
    EXPECT_FLOAT_EQ(savedRack(0, 0)->rackPriceTag, kPrice);

    // The player turns the sign; the first customer can only take the card on the table.
    ASSERT_TRUE(p.standBefore("DoorSign", 1.2f) && p.isShown("ActionBtn") && p.press("ActionBtn"));
    p.wait(0.3f);
    ASSERT_TRUE(save.file->shop_Status);
    PaymentManager* pm = PaymentManager::Instance();
    ASSERT_TRUE(waitUntil(150, [&] { return !pm->displayedItemOnTable.empty(); }))
        << "nobody brought the card to the counter";
    ASSERT_EQ(pm->displayedItemOnTable.size(), 1u);
    ASSERT_NE(pm->displayedItemOnTable[0]->item, nullptr);
    EXPECT_EQ(pm->displayedItemOnTable[0]->item->ProductType, kCard) << "the card itself is on the counter";
    EXPECT_EQ(itemsOn(kTableRack), 0) << "the card left the table";
    EXPECT_EQ(savedRack(0, 0), nullptr) << "and its record the save";
    const float cashBefore = data().Cash;

    ASSERT_TRUE(p.openCounterView());
    EXPECT_EQ(p.label(kTotal), "$4.20");
    p.wait(ScriptedPlayer::kLandSeconds);
    ASSERT_EQ(p.bagAllProducts(), 1);
    ASSERT_TRUE(p.tapCustomerMoney());
    p.wait(2.7f);
    if (sale.card) {
        ASSERT_TRUE(p.isShown("AtmPanel"));
        ASSERT_TRUE(p.keyCardAmount(p.label(kTotal).substr(1)));
    } else {
        ASSERT_TRUE(p.isShown("ChangePanel"));
        ASSERT_TRUE(p.giveChange(p.label(kChange)));
        EXPECT_EQ(p.label(kGiven), p.label(kChange));
    }
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_FALSE(p.isShown("WrongReturnPrompt"));

    // The till, the table, the collection and the save agree.
    EXPECT_NEAR(data().Cash, cashBefore + kPrice, 1e-3f);
    p.wait(1.5f);  // the +amount flies to the cash panel, which then counts up
    EXPECT_EQ(p.label("CoinsText"), Texts::Money(data().Cash));
    EXPECT_EQ(save.file->Cash, data().Cash);
    EXPECT_EQ(data().game_Progress->customerStart, 1);
    EXPECT_EQ(itemsOn(kTableRack), 0);
    EXPECT_EQ(rack(kTableRack).capacityCounter, 0);
    EXPECT_EQ(tagText(kTableRack), "$0.00");
    EXPECT_EQ(savedRack(0, 0), nullptr);
    EXPECT_EQ(collected(kCard), 1) << "the sale takes nothing more from the collection";
    EXPECT_EQ(*save.live->revealCardSave, *save.file->revealCardSave);
    EXPECT_EQ(*save.live->shelf_Data, *save.file->shelf_Data);

    const float cash = save.file->Cash;
    restart();
    EXPECT_EQ(itemsOn(kTableRack), 0);
    EXPECT_EQ(collected(kCard), 1);
    EXPECT_FLOAT_EQ(data().Cash, cash);
    ASSERT_TRUE(openSpecialCardShop());
    ASSERT_NE(row(kCard), nullptr);
    EXPECT_EQ(row(kCard)->cardCounterText->text, "X1");
}

INSTANTIATE_TEST_SUITE_P(Cards, CardSaleTest,
                         ::testing::Values(CardSale{"Cash", false}, CardSale{"Card", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::testing
