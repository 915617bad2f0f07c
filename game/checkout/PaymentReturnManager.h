#pragma once
// Payment at the counter: once the purchase is bagged the customer pays by card (35 %) or in
// cash. A cash payer hands over a whole-dollar amount; the player gives back the change with
// the note and coin buttons and presses OK, which accepts only the exact change (compared as
// the two-decimal texts). A correct payment credits the total, counts the customer as served
// and sends the customer away: to a free card-table seat when card play is on, else out.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class CurrencyAnimate;

class PaymentReturnManager : public Component {
public:
    static PaymentReturnManager* Instance();

    Ref<GameObject> atm_Panel;          // the card terminal's keypad panel
    Ref<GameObject> cashPanel;          // note and coin buttons
    Ref<GameObject> wrongReturnPrompt;  // shown when OK finds the amount wrong
    Ref<GameObject> okBtn;
    Ref<ui::Text> okay_Text;  // OK's label: green when the amount is right, red otherwise
    Ref<ui::Button> PCFocusCloseBtn;
    Ref<GameObject> focusCashPanel;  // the counter screen, shown in the close view only
    Ref<ui::Text> promptText;        // the counter prompt line: for cash payments only
    static constexpr const char* kCashPrompt = "TAP ON NOTES/COINS TO RETURN MONEY";
    // The hint panel and its line ("Tap on Currency", "Tap on Atm Card").
    Ref<GameObject> tutorialPanel;
    Ref<ui::Text> tutorialText;

    float result = 0;  // change given so far, dollars
    bool is_ATM = false;
    bool is_Decision_Taken = false;
    bool is_Payment_Focused = false;
    bool is_Currency_Clicked = false;
    bool isCentSelected = false;
    bool canPlay = false;
    Ref<CurrencyAnimate> currencyAnimate;
    Ref<GameObject> playTransform;

    static constexpr float kCardShare = 0.35f;        // customers paying by card
    float cardShare = kCardShare;                     // the scene's share of card payers (0..1)
    static constexpr float kDepartureSeconds = 1.0f;  // from a settled payment to the walk
    static inline const glm::vec4 kGreen{0, 1, 0, 1};
    static inline const glm::vec4 kRed{1, 0, 0, 1};
    static inline const glm::vec4 kWhite{1, 1, 1, 1};

    void ShowCardOrCash();
    void CheckPaymentMethod();
    void PC_Data_Update();
    void Cash_Decision();
    // A note or coin of `value` dollars (bound with a throw to each money button).
    void AssignCurrencyData(float value);
    void Remove_Currently_Add_Amount();
    void ResetPayment();
    void Ok();
    void Pass();
    void TaskAfterReturnPayment();

    bool DecisionToPlayOrGo();
    void ResetPriceTagsAfterNoProduct();
    static bool CheckZero(int startIndex, const std::string& str);
    void GamblingData() {}

    // A payment is waiting at the counter (a customer there, the method decided, not settled).
    bool CustomerAtCounter() const;
    // "$" + result with two decimals.
    std::string GivenText() const;
    // Refreshes the given-change label and the colour of OK's label.
    void UpdateGiven();

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    void CompleteSale();
    void ShowHint(bool on);
    Routine Departure(Ref<GameObject> customer);
    bool dataReset = false;
};

}  // namespace qm
