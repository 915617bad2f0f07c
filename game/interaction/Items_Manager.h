#pragma once
// Holder of the on-screen interaction buttons (pick/drop, action, put items, open card) and of
// the one-line prompt the stock, card and upkeep systems use for their messages. The owning
// systems replace the buttons' run-time click listeners as the aim changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class Items_Manager : public Component {
public:
    static Items_Manager* Instance();

    Ref<ui::Button> pickDropBtn;
    Ref<ui::Button> actionBtn;
    Ref<ui::Text> actionBtnText;
    Ref<ui::Button> item_Action_Btn;
    Ref<ui::Button> openCardBtn;
    Ref<Component> itemPriceUI;  // the price panel's component
    Ref<GameObject> priceSetPanel;
    Ref<ui::Text> promptText;

    static constexpr float kPromptSeconds = 1.0f;  // game seconds
    static constexpr int kTargetFrameRate = 60;    // set for the whole app when created

    // Shows the translated term for 1 s; a prompt asked for while one shows is dropped.
    void ShowPrompt(const std::string& str);
    bool isPromptShown() const { return isPromptShown_; }

    // Shows or hides a button's object (absent buttons are ignored).
    static void SetShown(const Ref<ui::Button>& b, bool shown);
    static bool IsShown(const Ref<ui::Button>& b);

protected:
    void awake() override;

private:
    Routine ClearPrompt();
    bool isPromptShown_ = false;
};

}  // namespace qm
