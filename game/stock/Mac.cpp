/*
 * Opens the store panel if the player's hands are free. Controls_Fader is called only when the
 * tutorial is done; until then tutorialEvent is raised, in both cases before Open_Store.
 */
#include "game/stock/Mac.h"

#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/PhysicsPickup.h"

namespace qm {

void Mac::IAction() {
    if (GameManager::PlayerHandsFull()) return;
    UIManager* ui = UIManager::Instance();
    if (PrefKeys::tutorialDone()) {
        if (ui) ui->Controls_Fader(false);
    } else {
        tutorialEvent.invoke();
    }
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    if (ui) ui->Open_Store();
}

}  // namespace qm
