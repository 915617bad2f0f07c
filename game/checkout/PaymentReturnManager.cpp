/*
 * Runs the payment from the last bagged product to the customer's departure. ShowCardOrCash picks
 * the method and has the customer hold it out; the player then enters change or a card amount, and
 * Ok settles the sale if it matches. Pass ends the purchase unpaid. is_Decision_Taken marks a
 * payment as open, is_Currency_Clicked that the money or card was taken, and is_ATM selects the
 * card or cash path throughout. Both endings start the customer's departure, clear
 * PaymentManager's purchase data and reset the entry, so the counter can accept the next purchase.
 */
#include "game/checkout/PaymentReturnManager.h"

#include "game/ledger/ShopLedger.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/InputNames.h"
#include "engine/input/TouchInput.h"
#include "game/checkout/ATM_Manager.h"
#include "game/checkout/CounterCustomers.h"
#include "game/checkout/CurrencyAnimate.h"
#include "game/checkout/PaymentManager.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/NoProductNotice.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/TutorialSteps.h"
#include "game/stock/ProductManager.h"
#include "game/stock/ShelfDataManager.h"

namespace qm {

namespace {
void click() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}
void colour(const Ref<ui::Text>& t, glm::vec4 c) {
    if (ui::Text* l = t.get()) l->color = c;
}
bool racksHoldProducts() {
    ProductManager* pm = ProductManager::Instance();
    return pm && pm->Check_Have_Products();
}
}  // namespace

PaymentReturnManager* PaymentReturnManager::Instance() {
    return InstanceSlot<PaymentReturnManager>::get();
}

void PaymentReturnManager::awake() {
    InstanceSlot<PaymentReturnManager>::set(this);
}

// The slot is emptied only if it still holds this object, so a newer instance that has registered
// itself is kept.
void PaymentReturnManager::onDestroy() {
    if (InstanceSlot<PaymentReturnManager>::get() == this) InstanceSlot<PaymentReturnManager>::set(nullptr);
}

// Both tests are needed: a customer may stand here before the payment kind is chosen, or still be
// present after the sale is settled.
bool PaymentReturnManager::CustomerAtCounter() const {
    return is_Decision_Taken && checkout::CurrentCustomer() != nullptr;
}

void PaymentReturnManager::update() {
    // The keyboard's left Shift (the sprint key) starts the change over, on devices with one.
    if (is_Payment_Focused && !is_ATM && CustomerAtCounter() &&
        engine().service<TouchInput>().buttonDown(input::kSprint))
        ResetPayment();
}

void PaymentReturnManager::ShowHint(bool on) {
    show(tutorialPanel, on);
}

void PaymentReturnManager::ShowCardOrCash() {
    // Comes first because the hint text and what the customer holds out both depend on the is_ATM
    // it rolls.
    CheckPaymentMethod();
    if (is_Payment_Focused) ShowHint(true);
    GameObject* customer = checkout::CurrentCustomer();
    Texts::Set(tutorialText, Texts::Translate(is_ATM ? "Tap on Atm Card" : "Tap on Currency"));
    ShowHint(true);
    if (customer) checkout::HoldOutPayment(*customer, is_ATM);
}

void PaymentReturnManager::CheckPaymentMethod() {
    is_Decision_Taken = true;
    // With cardShare at 0.3, a roll of 0.25 means card and 0.5 means cash.
    is_ATM = Random::value() <= cardShare;
    PC_Data_Update();
    if (is_Payment_Focused && is_Currency_Clicked) Cash_Decision();
}

void PaymentReturnManager::PC_Data_Update() {
    PaymentManager* pm = PaymentManager::Instance();
    if (!pm) return;
    // Set in both directions for every payment, since the previous customer may have paid the
    // other way and left the screen in that state.
    colour(pm->totalText, is_ATM ? kGreen : kWhite);
    for (const Ref<GameObject>& o : {pm->changeTextParent, pm->receivedTextParent, pm->currentText})
        show(o, !is_ATM);
    // Notes and coins are for change: a card payment is keyed in on the terminal instead.
    Texts::Set(promptText, is_ATM ? std::string() : Texts::Translate(kCashPrompt));
    if (ui::Text* g = pm->givenReturnToCustomerText.get()) g->gameObject().setActive(!is_ATM);
}

void PaymentReturnManager::Cash_Decision() {
    if (!is_Decision_Taken) return;
    if (is_ATM) {
        // A card takes two steps: before the tap is recorded this plays the card animation, and
        // afterwards it opens the terminal panel. Cash opens its panel either way.
        if (!is_Currency_Clicked) {
            if (ATM_Manager* atm = ATM_Manager::Instance()) atm->CardAnimation();
        } else {
            show(atm_Panel, true);
            show(cashPanel, false);
        }
        return;
    }
    show(atm_Panel, false);
    show(cashPanel, true);
}

std::string PaymentReturnManager::GivenText() const {
    return Texts::Money(result);
}

void PaymentReturnManager::UpdateGiven() {
    PaymentManager* pm = PaymentManager::Instance();
    const std::string given = GivenText();
    if (pm) Texts::Set(pm->givenReturnToCustomerText, given);
    // The amounts are compared as displayed text, not as floats. For change of 7.65, adding 5, 2,
    // 0.5, 0.1 and 0.05 may leave a tiny rounding error in result, yet both sides read the same.
    // Ok applies the same test, so the colour agrees with what it accepts.
    const bool right = pm && given == Texts::Get(pm->changeText);
    colour(okay_Text, right ? kGreen : kRed);
}

void PaymentReturnManager::AssignCurrencyData(float value) {
    if (!CustomerAtCounter()) return;
    show(okBtn, true);
    click();
    show(wrongReturnPrompt, false);
    PaymentManager* pm = PaymentManager::Instance();
    // After a reset the field shows a zero amount; the first note or coin clears it before the new
    // sum is written.
    if (dataReset) {
        dataReset = false;
        if (pm) Texts::Set(pm->givenReturnToCustomerText, "");
    }
    // The value is stored separately from the thrown object so that the last step can be undone by
    // its exact amount.
    if (CurrencyAnimate* c = currencyAnimate.get()) c->givenMoneyList.push_back(value);
    result += value;
    UpdateGiven();
}

void PaymentReturnManager::Remove_Currently_Add_Amount() {
    CurrencyAnimate* c = currencyAnimate.get();
    if (!c || c->givenMoneyList.empty()) return;
    // Read before the call below, which pops this value from the list. If that call returns false,
    // result stays unchanged.
    const float last = c->givenMoneyList.back();
    if (!c->Remove_Currently_Add_Amount()) return;
    result -= last;
    show(wrongReturnPrompt, false);
    UpdateGiven();
}

void PaymentReturnManager::ResetPayment() {
    click();
    show(wrongReturnPrompt, false);
    // A card entry belongs to ATM_Manager, so the cash sum and the thrown money are left alone
    // here.
    if (is_ATM) {
        if (ATM_Manager* atm = ATM_Manager::Instance()) atm->ResetPayment();
        return;
    }
    if (CurrencyAnimate* c = currencyAnimate.get()) c->clear();
    result = 0;
    dataReset = true;
    colour(okay_Text, kRed);
    isCentSelected = false;
    if (PaymentManager* pm = PaymentManager::Instance()) Texts::Set(pm->givenReturnToCustomerText, "$0.00");
}

void PaymentReturnManager::Ok() {
    click();
    if (!CustomerAtCounter()) return;
    PaymentManager* pm = PaymentManager::Instance();
    if (is_ATM) {
        ATM_Manager* atm = ATM_Manager::Instance();
        if (!atm) return;
        atm->ADD_Auto();
        if (!atm->Matches()) {
            show(wrongReturnPrompt, true);
            return;
        }
        // With this off, CustomerAtCounter is false, so another press of Ok cannot settle the same
        // sale twice.
        is_Decision_Taken = false;
        show(atm_Panel, false);
        show(atm->card, false);
        CompleteSale();
        is_Currency_Clicked = false;
        return;
    }
    if (!pm || GivenText() != Texts::Get(pm->changeText)) {
        show(wrongReturnPrompt, true);
        return;
    }
    is_Decision_Taken = false;
    CompleteSale();
    is_Currency_Clicked = false;
    show(cashPanel, false);
}

// Books a matched payment for either method. Progress and the ledger must read grandTotal before
// ResetData sets it to zero; the other way round, a sale of 12.35 would be booked as 0. The ledger
// entry also needs the customer, so it is made before the departure begins. ResetPayment still
// sees the is_ATM of this sale and therefore clears the matching entry.
void PaymentReturnManager::CompleteSale() {
    show(wrongReturnPrompt, false);
    MusicManager::Sound(&MusicManager::till);
    const bool byCard = is_ATM;
    PaymentManager* pm = PaymentManager::Instance();
    if (Progress_Manager* progress = Progress_Manager::Instance())
        progress->Check_Progress(pm ? pm->grandTotal : 0);
    if (pm)
        ShopLedger::of(engine()).sale(pm->grandTotal, pm->saleProduct, pm->saleUnits,
                                      checkout::CurrentCustomer());
    TaskAfterReturnPayment();
    if (pm) pm->ResetData();
    ResetPayment();
    // The queue place is not handed back here: the paid customer keeps its place in the list for
    // its second at the counter, and a slot handed out now would go to a fifth customer while four
    // are still listed (two in slot 3). It frees when the customer leaves the list (the scene
    // lowers the next slot to the number still inside), also when the racks are empty.
    if (!racksHoldProducts()) ResetPriceTagsAfterNoProduct();
    // The tutorial's serving steps end with a settled sale.
    if (!PrefKeys::tutorialDone())
        if (TutorialSteps* t = TutorialSteps::Current()) t->SaleSettled(byCard);
}

void PaymentReturnManager::Pass() {
    click();
    // Only the customer being served can be let go; the counter's last customer may be long gone.
    PaymentManager* serving = PaymentManager::Instance();
    // PurchaseInProgress is also true while products wait to be bagged, so a customer can be sent
    // off before any payment kind is chosen.
    if (!serving || !serving->PurchaseInProgress()) return;
    // Neither progress nor the ledger is told, as nothing was paid. The units left the racks when
    // they were laid out and are not put back.
    TaskAfterReturnPayment();
    if (PaymentManager* pm = PaymentManager::Instance()) pm->ResetData();
    ResetPayment();
    // The customer goes unpaid: the payment is settled all the same, so the next one can start.
    is_Decision_Taken = false;
    // PurchaseInProgress is false from here: ResetData emptied the product list and the decision
    // flag is off. GenerateItemsOnTable returns early for as long as either one holds.
    is_Currency_Clicked = false;
    show(atm_Panel, false);
    show(cashPanel, false);
    show(wrongReturnPrompt, false);
    ShowHint(false);
    if (ATM_Manager* atm = ATM_Manager::Instance()) show(atm->card, false);
}

void PaymentReturnManager::TaskAfterReturnPayment() {
    GameObject* customer = checkout::CurrentCustomer();
    if (!customer) return;
    checkout::BeginDeparture(*customer);
    // The walk is delayed, while the first step of the departure has already been taken above.
    startRoutine(Departure(customer));
}

Routine PaymentReturnManager::Departure(Ref<GameObject> customer) {
    co_await wait(kDepartureSeconds);
    GameObject* c = customer.get();
    // The customer may be destroyed during the wait; the routine then ends without touching it or
    // the queue.
    if (!c) co_return;
    checkout::WalkAway(*c);
    checkout::AdvanceQueue(*c);
}

bool PaymentReturnManager::DecisionToPlayOrGo() {
    // A roll above 0.5 turns canPlay on. A lower roll leaves it as it was, so an earlier true
    // still counts.
    if (Random::value() > 0.5f) canPlay = true;
    return canPlay;
}

void PaymentReturnManager::ResetPriceTagsAfterNoProduct() {
    if (ShelfDataManager* m = ShelfDataManager::Instance()) m->price_Tags.clear();
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* w = ui->noProductWarningPanel.get())
            if (NoProductNotice* n = w->getComponent<NoProductNotice>()) n->Show();
}

// Tells whether everything after startIndex is zeros. For "12.00" with startIndex 2, the point, it
// checks "00" and returns true; "12.50" fails at the 5. With nothing after startIndex the answer
// is true, and a negative startIndex checks the whole string.
bool PaymentReturnManager::CheckZero(int startIndex, const std::string& str) {
    for (size_t i = size_t(std::max(startIndex + 1, 0)); i < str.size(); ++i)
        if (str[i] != '0') return false;
    return true;
}

}  // namespace qm
