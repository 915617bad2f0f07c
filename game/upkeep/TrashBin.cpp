#include "game/upkeep/TrashBin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/stock/ItemInBox.h"
#include "game/upkeep/UpkeepCommon.h"

namespace qm {

void TrashBin::onTriggerEnter(GameObject& other) {
    if (other.tag != "Box" || !other.activeInHierarchy()) return;
    if (!PrefKeys::tutorialDone()) {
        upkeep::ShowControls();
        upkeep::ReleasePlayer();
    }
    if (ItemInBox* box = other.getComponent<ItemInBox>()) {
        GameData* d = LiveGame::Data();
        if (d && d->itemBoxMain) {
            for (int i = 0; i < d->itemBoxMain->size(); ++i)
                if ((*d->itemBoxMain)[i].box_ID == box->ID) {
                    d->itemBoxMain->removeAt(i);
                    LiveGame::SaveAndLoad();
                    break;
                }
        }
    }
    other.setActive(false);
    // A delivery box thrown away is gone for good (its record went above): destroyed, not kept
    // hidden, or every box of a long session would stay in the scene.
    if (other.getComponent<ItemInBox>()) engine().destroy(&other);
    if (GameManager* gm = GameManager::Instance()) {
        gm->WaitForCounterAd();
        gm->GoogleAnalytic("TrashBin");
    }
}

}  // namespace qm
