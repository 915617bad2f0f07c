/*
 * Takes the typed amount for a card payment and compares it, as text, with the total shown by
 * PaymentManager. Show writes the panel and the terminal screen; inputText is read back as the
 * current entry, while output holds the characters the next key is added to. ADD_Auto completes
 * the cents, so it has to run before Matches for a short entry such as $12 to be accepted.
 */
#include "game/checkout/ATM_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/device/Vibration.h"
#include "engine/tween/Tweens.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {
bool startsWithDollar(const std::string& s) {
    return !s.empty() && s.front() == '$';
}
}  // namespace

ATM_Manager* ATM_Manager::Instance() {
    return InstanceSlot<ATM_Manager>::get();
}

void ATM_Manager::awake() {
    InstanceSlot<ATM_Manager>::set(this);
}

// Clears the slot only if it still holds this object, so a newer instance stays registered.
void ATM_Manager::onDestroy() {
    if (InstanceSlot<ATM_Manager>::get() == this) InstanceSlot<ATM_Manager>::set(nullptr);
}

std::string ATM_Manager::Total() const {
    PaymentManager* pm = PaymentManager::Instance();
    return pm ? Texts::Get(pm->totalText) : std::string();
}

void ATM_Manager::Show(const std::string& s) {
    Texts::Set(inputText, s);
    if (WorldText* t = atmCashText.get()) t->text = s;
}

void ATM_Manager::CardAnimation() {
    GameObject* c = card.get();
    GameObject *start = atmStart.get(), *middle = atmMiddle.get(), *end = atmEndPos.get();
    auto openPanel = [] {
        PaymentReturnManager* pay = PaymentReturnManager::Instance();
        // The card arrives late: by then the view may be left (the terminal waits for the player's
        // return) or the payment settled, and the next payer's cash panel must stay.
        if (!pay || !pay->is_Decision_Taken || !pay->is_ATM || !pay->is_Payment_Focused) return;
        if (GameObject* p = pay->atm_Panel.get()) p->setActive(true);
        if (GameObject* p = pay->cashPanel.get()) p->setActive(false);
    };
    // Without the card or one of its three points the animation is skipped, and the panel opens at
    // once under the same checks.
    if (!c || !start || !middle || !end) {
        openPanel();
        return;
    }
    c->setActive(true);
    Transform& t = c->transform();
    t.setPosition(start->transform().position());
    t.setRotation(start->transform().rotation());
    auto& tw = engine().service<Tweens>();
    Sequence& seq = tw.sequence();
    seq.append(tw.moveTo(t, middle->transform().position(), kCardStepSeconds))
        .append(tw.rotateTo(t, middle->transform().rotation(), kCardStepSeconds))
        .appendInterval(kCardStepSeconds)
        .append(tw.moveTo(t, end->transform().position(), kCardStepSeconds))
        .append(tw.rotateTo(t, end->transform().rotation(), kCardStepSeconds))
        .appendCallback(openPanel);
}

// The added dot covers input without one: $12 gives $12 here and an empty string from
// GetCharactersAfterDot, while $12.5 gives $12 and 5.
std::string ATM_Manager::GetCharactersBeforeDot(std::string input) {
    if (input.find('.') == std::string::npos) input += '.';
    return input.substr(0, input.find('.'));
}

std::string ATM_Manager::GetCharactersAfterDot(std::string input) {
    if (input.find('.') == std::string::npos) input += '.';
    return input.substr(input.find('.') + 1);
}

void ATM_Manager::Key(char k) {
    const std::string shown = Texts::Get(inputText);
    // $1234.5 has 7 characters and takes one more key; $1234.50 has 8 and refuses the next. A
    // second dot is refused too.
    if (shown.size() > kMaxShown - 1 || (k == '.' && shown.find('.') != std::string::npos)) {
        engine().service<Vibration>().vibrate();
        return;
    }
    if (GameObject* ok = okBtn.get()) ok->setActive(true);
    engine().service<Vibration>().vibratePop();
    storeCurrentChar = k;
    output += k;
    // After a backspace output already begins with the dollar sign, so it is not added again.
    Show(startsWithDollar(output) ? output : "$" + output);
    ChangeTextColor();
}

void ATM_Manager::Truncate_Str() {
    const std::string shown = Texts::Get(inputText);
    // A single character stays. Otherwise $12 becomes $1 in both the text and output, so typing 3
    // next gives $13.
    if (shown.size() <= 1) return;
    trunc_Str = shown.substr(0, shown.size() - 1);
    Show(trunc_Str);
    output = trunc_Str;
    ChangeTextColor();
}

bool ATM_Manager::Matches() const {
    return Texts::Get(inputText) == Total();
}

void ATM_Manager::ChangeTextColor() {
    const std::string T = Total(), I = Texts::Get(inputText);
    bool green;
    // For a total of $12.00 the entries $12, $12., $12.0 and $12.00 show green, $12.5 and $12.05
    // red. With other cents, as in $12.50, the two texts must be equal.
    if (GetCharactersAfterDot(T) == "00") {
        const std::string after = GetCharactersAfterDot(I);
        green = GetCharactersBeforeDot(T) == GetCharactersBeforeDot(I) && (after.empty() || after[0] == '0');
        if (green && after.size() >= 2 && after[1] != '0') green = false;
    } else {
        green = I == T;
    }
    if (ui::Text* t = atm_Okay_Text.get())
        t->color = green ? PaymentReturnManager::kGreen : PaymentReturnManager::kRed;
}

void ATM_Manager::ADD_Auto() {
    const std::string T = Total(), I = Texts::Get(inputText);
    const std::string after = GetCharactersAfterDot(I);
    if (GetCharactersAfterDot(T) != "00" || after == "00" ||
        GetCharactersBeforeDot(T) != GetCharactersBeforeDot(I))
        return;
    // $12.0 gets one zero, $12. gets two and $12 gets .00, so each ends as $12.00. A total with
    // cents, or a different dollar part, has already been turned away above.
    if (after.size() == 1)
        output += "0";
    else
        output += I.find('.') != std::string::npos ? "00" : ".00";
    Show(startsWithDollar(output) ? output : "$" + output);
}

void ATM_Manager::ResetPayment() {
    Show("");
    output.clear();
    trunc_Str.clear();
}

void ATM_Manager::EnterExtraChar(const std::string& s) {
    Show(Texts::Get(inputText) + s);
}

void ATM_Manager::Confirm() {
    PaymentManager* pm = PaymentManager::Instance();
    if (!pm) return;
    // The total in the number's plain text form, without the "$".
    std::string plain = std::to_string(pm->grandTotal);
    // A value printed as 12.500000 is cut to 12.5, and 12.000000 loses its zeros and then the dot.
    // Without a dot nothing is cut, as the zeros of 120 belong to the number.
    if (plain.find('.') != std::string::npos) {
        while (plain.back() == '0') plain.pop_back();
        if (plain.back() == '.') plain.pop_back();
    }
    if (Texts::Get(inputText) != plain) return;
    Log::info("checkout", "Payment Received");
    Show(Texts::Translate("Payment Received"));
}

void ATMBtns::ATM_Functional() {
    if (ATM_Manager* atm = ATM_Manager::Instance()) atm->Key(number);
}

void SpecialBtns::awake() {
    Ref<SpecialBtns> self = this;
    mouseDownEvent.addListener([self] {
        if (SpecialBtns* s = self.get()) s->specialEvent.invoke();
    });
}

}  // namespace qm
