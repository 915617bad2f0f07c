/*
 * Decides whether a customer may enter the shop and builds the route it then walks inside.
 * Percentage_Check only chooses the target; the queue slot is taken later, when
 * Check_Inside_Shop_Waypoints runs at the entrance and advances the checkReceptionIndex that
 * customers share through AI_Manager.
 */
#include "game/customers/AI_Check.h"

#include "engine/core/Random.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/gameplay/LiveGame.h"
#include "game/stock/ProductManager.h"

namespace qm {


AiControllerWaypoints* AI_Check::Controller() const {
    return gameObject().getComponent<AiControllerWaypoints>();
}

GameObject* AI_Check::Percentage_Check() {
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return nullptr;
    const AiControllerWaypoints* c = Controller();
    const GameData* d = LiveGame::Data();
    const bool admitted = ProductManager::ShopHasProducts() && c && c->reception_Waypoint_Counter <= 2 && d && d->shop_Status &&
                          m->checkReceptionIndex <= AI_Manager::kQueueSlots - 1;
    if (admitted) {
        is_In_Shop = true;
        return m->In_Waypoint.get();
    }
    // Movement_Wait reads this flag on arrival, puts the character back at its start position and
    // runs this test again.
    Is_Passed = true;
    m->AddToPool(&gameObject());
    return m->pass_Waypoint.get();
}

void AI_Check::Check_Inside_Shop_Waypoints() {
    AI_Manager* m = AI_Manager::Instance();
    AiControllerWaypoints* c = Controller();
    if (!m || !c) return;
    if (!ProductManager::ShopHasProducts()) {
        c->SetTarget(m->pass_Waypoint.get());
        return;
    }
    std::vector<Ref<GameObject>>& shelves = m->shop_Waypoints();
    std::erase_if(shelves, [](const Ref<GameObject>& w) { return !w; });
    const int pick = Random::range(0, int(shelves.size()));
    // The shelf goes in before the queue slot, because Move_Queue_Up rewrites the last entry of
    // the route as the slot.
    if (!shelves.empty()) waypoint_Sequence.push_back(shelves[size_t(pick)]);
    m->Current_NPC_In_Shop(&gameObject());
    // The index is kept within the slots by the callers' test; a slot beyond them is never used.
    const int slot = m->checkReceptionIndex;
    if (slot >= 0 && slot < int(m->reception_Waypoint.size()))
        waypoint_Sequence.push_back(m->reception_Waypoint[size_t(slot)]);
    // With the index at 3 the customer gets slot 3 and leaves 4, which the entry tests refuse
    // until the index is lowered.
    m->checkReceptionIndex += 1;
}

void AI_Check::Shopping_Bag_Status(bool status) {
    if (GameObject* b = shopping_Bag.get()) b->setActive(status);
}

}  // namespace qm
