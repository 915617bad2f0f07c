/*
 * Works out each frame whether the door should stand open, from the shop's status or else from the
 * customers, and uses the door only when its toggle disagrees.
 */
#include "game/customers/ShopDoor.h"

#include "engine/core/GameObject.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/OtherInteractables.h"

namespace qm {

bool ShopDoor::WantsOpen() const {
    GameData* d = LiveGame::Data();
    if (d && d->shop_Status) return true;
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return false;
    for (const Ref<GameObject>& r : m->totalNPC) {
        GameObject* npc = r.get();
        if (!npc || !npc->activeInHierarchy()) continue;
        if (const AI_Check* c = npc->getComponent<AI_Check>(); c && c->is_In_Shop) return true;
    }
    return false;
}

void ShopDoor::update() {
    OtherInteractables* use = door.get();
    if (!use) return;
    const bool want = WantsOpen();
    const bool changed = want != wanted_;
    wanted_ = want;
    // Wanted open is enforced every frame, wanted shut only on the frame the wish changes.
    if ((changed || want) && use->toggle != want) use->IAction();
}

}  // namespace qm
