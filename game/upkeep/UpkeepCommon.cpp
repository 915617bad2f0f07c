/*
 * Forwards small requests to the player's controller, the UI and the music manager, and does
 * nothing when the one needed is absent, so callers need no null checks of their own.
 */
#include "game/upkeep/UpkeepCommon.h"

#include "engine/character/FirstPersonController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/UIManager.h"

namespace qm::upkeep {

void ReleasePlayer() {
    GameManager* gm = GameManager::Instance();
    GameObject* p = gm ? gm->player.get() : nullptr;
    if (auto* fp = p ? p->getComponent<FirstPersonController>() : nullptr) fp->ChangeMoveSpeed(true);
}

void ShowControls() {
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
}

void ClickSound() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}

}  // namespace qm::upkeep
