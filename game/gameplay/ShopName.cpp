/*
 * Opens and closes the sign's close view through one method, IAction, which flips toggle on each
 * accepted call. Opening focuses the camera, shows the naming panel, hides the controls and points
 * the panel's back button at this same method; closing undoes these steps. In_Event and Out_Event
 * fire last, when the view is fully switched.
 */
#include "game/gameplay/ShopName.h"

#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/ChangeShopName.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/TutorialSteps.h"

namespace qm {

void ShopName::IAction() {
    // Refused before toggle flips, so a refused use leaves the view as it was.
    if (GameManager::PlayerHandsFull()) return;
    GameManager* gm = GameManager::Instance();
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    ChangeShopName* panel = ChangeShopName::Instance();
    GameObject* names = panel ? panel->colorAndNamePanel.get() : nullptr;
    toggle = !toggle;
    if (toggle) {
        if (gm) gm->isCamFocused = true;
        if (GameObject* cam = vc.get()) cam->setActive(true);
        if (names) names->setActive(true);
        if (ui::Button* back = panel ? panel->backBtn.get() : nullptr) {
            // Listeners from an earlier opening must go: two of them would call IAction twice on
            // one press, closing the view and opening it again.
            back->onClick.removeAllListeners();
            Ref<ShopName> self = this;
            back->onClick.addListener([self] {
                if (ShopName* s = self.get()) s->IAction();
            });
        }
        if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(true);
        In_Event.invoke();
        return;
    }
    if (!PrefKeys::tutorialDone()) {
        // During the tutorial the sign is used once; then the next step's object takes over.
        for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
        if (TutorialSteps* t = TutorialSteps::Current()) t->Activate_Objects_Collider();
    }
    if (gm) gm->isCamFocused = false;
    if (GameObject* cam = vc.get()) cam->setActive(false);
    if (names) names->setActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    Out_Event.invoke();
}

}  // namespace qm
