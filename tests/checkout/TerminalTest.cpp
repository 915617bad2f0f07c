// The card terminal's keypad as the player types on it, against the total on the counter screen.
#include "engine/core/Random.h"
#include "engine/device/Vibration.h"
#include "tests/checkout/CheckoutFixture.h"

namespace qm::testing {
namespace {

struct Typing {
    const char* name;
    float price;        // one pack: the total
    const char* keys;   // '<' is backspace
    const char* shown;  // the keypad's display
    bool green;         // OK's label
    bool accepted;      // OK takes the payment
    int refused;        // keys refused with a vibration
};

class TerminalTest : public CheckoutTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TerminalTest, TypedAmountAgainstTheTotal) {
    const Typing& t = GetParam();
    Random::seed(3);
    ScriptedPlayer& p = closedShopPaying(true, 1, t.price);
    ASSERT_TRUE(takePayment(p));
    p.wait(2.7f);
    ASSERT_TRUE(p.isShown("AtmPanel"));
    const int refusedBefore = engine->service<Vibration>().standardCount();
    for (const char* k = t.keys; *k; ++k)
        ASSERT_TRUE(*k == '<' ? p.press("AtmBackBtn") : p.keyCardAmount(std::string(1, *k)));
    EXPECT_EQ(p.label("AtmInputText"), t.shown);
    EXPECT_EQ(engine->find("CardTerminalScreen")->getComponent<WorldText>()->text, t.shown);
    EXPECT_EQ(engine->service<Vibration>().standardCount() - refusedBefore, t.refused);
    EXPECT_EQ(colour("AtmOkBtnText"), t.green ? PaymentReturnManager::kGreen : PaymentReturnManager::kRed);
    const float cashBefore = data().Cash;
    ASSERT_TRUE(p.pressPaymentOk());
    EXPECT_EQ(data().Cash > cashBefore, t.accepted);
    EXPECT_EQ(p.isShown("WrongReturnPrompt"), !t.accepted);
    EXPECT_EQ(p.isShown("AtmPanel"), !t.accepted) << "a refused amount stays for correcting";
}

INSTANTIATE_TEST_SUITE_P(
    Checkout, TerminalTest,
    ::testing::Values(Typing{"ExactCents", 12.35f, "12.35", "$12.35", true, true, 0},
                      Typing{"MissingCent", 12.35f, "12.3", "$12.3", false, false, 0},
                      Typing{"WholeDollarsWithoutCents", 12.0f, "12", "$12", true, true, 0},
                      Typing{"WholeDollarsWrongCents", 12.0f, "12.5", "$12.5", false, false, 0},
                      Typing{"EighthCharacterAndSecondDotRefused", 12.0f, "1234567.8", "$1234567", false,
                             false, 2},
                      Typing{"BackspaceThenRetype", 6.0f, "5<6", "$6", true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The counter tells each payment its own way: notes and coins only for cash (a card shows no
// cash prompt or rows), and keys pressed the moment the keypad shows all count.
TEST_F(CheckoutTest, EachPaymentKindGetsItsOwnPromptAndTheKeypadTakesItsFirstKeyAtOnce) {
    for (bool card : {true, false}) {
        SCOPED_TRACE(card ? "card" : "cash");
        Random::seed(3);
        ScriptedPlayer& p = closedShopPaying(card, 1, 12.0f);
        ASSERT_TRUE(takePayment(p));
        p.frames(1);
        EXPECT_EQ(p.label("CounterPromptText"), card ? "" : PaymentReturnManager::kCashPrompt);
        EXPECT_EQ(p.isShown("HUD/CounterFocusPanel/CounterScreenPanel/ReceivedRow"), !card);
        EXPECT_EQ(p.isShown("HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow"), !card);
        if (card) {
            ASSERT_TRUE(waitUntil(5, [&] { return p.isShown("AtmPanel"); }));
            ASSERT_TRUE(p.keyCardAmount("12"));  // at once, in the frame the keypad showed
            EXPECT_EQ(p.label("AtmInputText"), "$12");
        }
        player.reset();
        engine.reset();
    }
}

}  // namespace
}  // namespace qm::testing
