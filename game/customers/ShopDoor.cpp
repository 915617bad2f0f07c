#include "game/customers/ShopDoor.h"

#include "engine/core/GameObject.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/OtherInteractables.h"

namespace qm {

bool ShopDoor::CustomerLetIn() const {
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return false;
    for (const Ref<GameObject>& r : m->totalNPC) {
        GameObject* npc = r.get();
        if (!npc || !npc->activeInHierarchy()) continue;
        if (const AI_Check* c = npc->getComponent<AI_Check>(); c && c->is_In_Shop) return true;
    }
    return false;
}

bool ShopDoor::WantsOpen() const {
    GameData* d = LiveGame::Data();
    return (d && d->shop_Status) || CustomerLetIn();
}

void ShopDoor::update() {
    OtherInteractables* use = door.get();
    if (!use) return;
    const bool want = WantsOpen();
    // Shut by hand on a customer walking in or about the shop: open again, or it is trapped.
    if (!use->toggle && CustomerLetIn()) {
        use->IAction();
        wanted_ = want;
        return;
    }
    if (want == wanted_) return;
    wanted_ = want;
    if (use->toggle != want) use->IAction();
}

}  // namespace qm
