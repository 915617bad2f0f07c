#pragma once
// The card terminal: the card slides in, the keypad panel opens and the player types the
// total. OK accepts the typed amount only when it equals the total on the counter screen; for
// a whole-dollar total the cents may be left out ($12 and $12. are completed to $12.00).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interaction/MouseEvents.h"

namespace qm {

class ATM_Manager : public Component {
public:
    static ATM_Manager* Instance();

    std::string output;     // characters typed (with the "$" after a backspace)
    std::string trunc_Str;  // the text after the last backspace
    Ref<ui::Text> inputText;
    Ref<WorldText> atmCashText;  // the terminal's own screen
    Ref<GameObject> okBtn;
    Ref<ui::Text> atm_Okay_Text;
    Ref<GameObject> card, atmStart, atmMiddle, atmEndPos;
    char storeCurrentChar = 0;

    static constexpr float kCardStepSeconds = 0.5f;  // five steps: 2.5 s in all
    static constexpr size_t kMaxShown = 8;           // "$" and seven characters

    void CardAnimation();
    // A keypad key `k` ('0'..'9' or '.').
    void Key(char k);
    void Truncate_Str();
    void ResetPayment();
    void ChangeTextColor();
    void ADD_Auto();
    // True when the typed amount is the total shown on the counter screen.
    bool Matches() const;
    static std::string GetCharactersBeforeDot(std::string input);
    static std::string GetCharactersAfterDot(std::string input);

    // The terminal's extra keys.
    void ClearATM() { ResetPayment(); }
    void Confirm();
    void EnterExtraChar(const std::string& s);

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::string Total() const;
    void Show(const std::string& s);
};

// A keypad key button: its character, typed on click.
class ATMBtns : public Component {
public:
    char number = '0';
    Event<> numberEvent;  // authored, not raised
    void ATM_Functional();
};

// A key on the terminal itself: pressing the pointer on its collider raises its event.
class SpecialBtns : public MouseEvents {
public:
    Event<> specialEvent;

protected:
    void awake() override;
};

}  // namespace qm
