/*
 * Switches the counter's close view on and off and, in CashClick, takes the customer's offered
 * payment. Both work on PaymentReturnManager's flags: is_Payment_Focused follows the view and
 * decides whether a tap on the money or card counts, while is_Currency_Clicked remembers that it
 * was taken. Cash_Decision then opens the panel that fits the payment.
 */
#include "game/checkout/PC.h"

#include "engine/character/FirstPersonController.h"
#include "engine/core/Prefs.h"
#include "game/checkout/CounterCustomers.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/TutorialSteps.h"

namespace qm {


void PC::start() {
    if (PrefKeys::tutorialDone()) return;
    if (TutorialSteps* t = TutorialSteps::Current()) t->RegisterObject(gameObject(), TutorialSteps::kCounter);
}

void PC::IAction() {
    if (GameManager::PlayerHandsFull()) return;
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->player.get() : nullptr;
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    if (auto* fp = player ? player->getComponent<FirstPersonController>() : nullptr)
        fp->ChangeMoveSpeed(true);
    // Flipped before the branches, so everything below reads toggle as the state being entered.
    toggle = !toggle;
    PaymentReturnManager* pay = PaymentReturnManager::Instance();
    UIManager* ui = UIManager::Instance();
    Items_Manager* im = Items_Manager::Instance();
    ui::Button* action = im ? im->actionBtn.get() : nullptr;
    GameObject* controls = ui && ui->controls ? &ui->controls->gameObject() : nullptr;

    if (toggle) {
        if (gm) gm->isCamFocused = true;
        show(ipad_vc, true);
        if (ui) ui->Controls_Fader(true);
        In_Event.invoke();
        if (pay) {
            if (ui::Button* b = pay->PCFocusCloseBtn.get()) b->gameObject().setActive(true);
            show(pay->focusCashPanel, true);
            pay->is_Payment_Focused = true;
        }
        if (action && controls) {
            // The place among its siblings is remembered so that closing the view can restore the
            // button's order in the HUD.
            actionBtnSiblingIndex = action->transform().siblingIndex();
            action->transform().setParent(&controls->transform(), false);
        }
        PaymentManager* pm = PaymentManager::Instance();
        // The hint is shown only when a tap is due: a customer is present, every product is
        // bagged, the payment kind is chosen and the payment is not yet taken.
        if (pay && checkout::CurrentCustomer() && !pay->is_Currency_Clicked && pm &&
            pm->displayedItemOnTable.empty() && pay->is_Decision_Taken)
            show(pay->tutorialPanel, true);
        // Closing the view hides both payment panels, so coming back after the payment was taken
        // has to open the right one again.
        if (pay && pay->is_Currency_Clicked) pay->Cash_Decision();
        return;
    }
    if (pay) show(pay->tutorialPanel, false);
    if (action && controls) {
        // The button goes back beside the controls, under their common parent, at the index stored
        // on the way in.
        if (Transform* back = controls->transform().parent()) {
            action->transform().setParent(back, false);
            action->transform().setSiblingIndex(actionBtnSiblingIndex);
        }
    }
    if (pay) {
        if (ui::Button* b = pay->PCFocusCloseBtn.get()) b->gameObject().setActive(false);
        show(pay->focusCashPanel, false);
        pay->is_Payment_Focused = false;
        show(pay->atm_Panel, false);
        show(pay->cashPanel, false);
    }
    if (gm) gm->isCamFocused = false;
    show(ipad_vc, false);
    show(iphoneX_vc, false);
    if (ui) ui->Controls_Fader(false);
    Out_Event.invoke();
}

void CashClick::IAction() {
    PaymentReturnManager* pay = PaymentReturnManager::Instance();
    // Outside the close view a tap does nothing, and the payment stays in the customer's hand.
    if (!pay || !pay->is_Payment_Focused) return;
    if (GameObject* c = checkout::CurrentCustomer()) checkout::StopGivingMoney(*c);
    // Called while is_Currency_Clicked is still false: for a card, Cash_Decision then plays the
    // card animation rather than opening the terminal panel. Setting the flag first would skip
    // that animation.
    pay->Cash_Decision();
    pay->is_Currency_Clicked = true;
    if (GameObject* hint = pay->tutorialPanel.get()) hint->setActive(false);
    gameObject().setActive(false);
}

}  // namespace qm
