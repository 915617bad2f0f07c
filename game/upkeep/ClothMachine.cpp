#include "game/upkeep/ClothMachine.h"

#include "engine/character/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/upkeep/ClothingMachineManager.h"

namespace qm {

void ClothMachine::IAction() {
    if (GameManager::PlayerHandsFull()) return;
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->player.get() : nullptr;
    UIManager* ui = UIManager::Instance();
    // The store it opens can always be closed: the machine takes part in the tutorial only once
    // the tutorial switches it on, and never hides the store's close button.
    if (PrefKeys::tutorialDone() && ui) ui->Controls_Fader(false);
    if (ClothingMachineManager* m = ClothingMachineManager::Instance(); m && m->isMachineProcessing) {
        if (Items_Manager* items = Items_Manager::Instance()) items->ShowPrompt("Wait Processing...");
        return;
    }
    if (auto* fp = player ? player->getComponent<FirstPersonController>() : nullptr)
        fp->ChangeMoveSpeed(true);
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
    if (!ui) return;
    ui->Open_Store();
    // What is ordered in this visit is the machine's to make (refused during a countdown, the
    // store did not open).
    if (GameObject* store = ui->store_Panel.get(); store && store->activeSelf())
        if (ClothingMachineManager* m = ClothingMachineManager::Instance()) m->openedTheStore = true;
}

}  // namespace qm
