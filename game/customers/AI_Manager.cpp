/*
 * Activates pooled characters on a clock of its own and moves them between the pool and the list
 * of admitted customers. SpawnLoop switches characters on, Current_NPC_In_Shop takes them out of
 * the pool at the entrance, and Recycle or an empty shop puts them back. Position in
 * current_Characters decides the queue slot, so a removal is followed up by Move_Queue_Up, while
 * lateUpdate reports the smaller count.
 */
#include "game/customers/AI_Manager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/nav/Navigation.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/data/PrefKeys.h"
#include "game/stock/ProductManager.h"
#include "game/stock/ShopWaypoints.h"

namespace qm {

namespace {
bool listed(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return o && std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}
}  // namespace

AI_Manager* AI_Manager::Instance() {
    return InstanceSlot<AI_Manager>::get();
}

void AI_Manager::awake() {
    InstanceSlot<AI_Manager>::set(this);
}

void AI_Manager::onDestroy() {
    // Clears the slot only while it still holds this object, so a manager registered since then
    // stays reachable.
    if (InstanceSlot<AI_Manager>::get() == this) InstanceSlot<AI_Manager>::set(nullptr);
}

void AI_Manager::start() {
    // The walkways are baked while the shop loads: left to the first customer, the whole bake
    // would land in a frame of play.
    if (Navigation& nav = engine().service<Navigation>(); !nav.isBaked()) nav.bake();
    if (PrefKeys::tutorialDone()) Generate_NPC();
}

std::vector<Ref<GameObject>>& AI_Manager::shop_Waypoints() {
    if (ShopWaypoints* w = ShopWaypoints::Instance()) return w->shop_Waypoints;
    static std::vector<Ref<GameObject>> none;  // a scene without stock has no shelves
    // Callers get a reference they may change, so whatever was put into the shared fallback list
    // is dropped on each call.
    none.clear();
    return none;
}

void AI_Manager::TutorialNotEnded() {
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    Generate_NPC();
}

void AI_Manager::Generate_NPC() {
    // The loop has no end, and a second one would advance the same clock twice per frame.
    if (spawning_) return;
    spawning_ = true;
    startRoutine(SpawnLoop());
}

Routine AI_Manager::SpawnLoop() {
    for (;;) {
        Prune();
        if (!npcs.empty()) {
            currentTime += engine().time().deltaTime * speed;
            // The clock stands still while the pool is empty. With duration at 2 and speed 1,
            // activations fall due at 2, 3 and 4 seconds; speed 2 halves the real gaps.
            if (currentTime >= duration) {
                // The pool can shrink between two activations and leave the counter past its end.
                if (npc_Counter < 0 || npc_Counter >= int(npcs.size())) npc_Counter = 0;
                if (GameObject* npc = npcs[size_t(npc_Counter)].get()) npc->setActive(true);
                duration += 1;
                npc_Counter = npc_Counter < int(npcs.size()) - 1 ? npc_Counter + 1 : 0;
            }
        }
        co_await nextFrame();
    }
}

void AI_Manager::Prune() {
    auto dead = [](const Ref<GameObject>& r) { return !r; };
    std::erase_if(npcs, dead);
    std::erase_if(current_Characters, dead);
}

void AI_Manager::Set_ReceptionIndex(int index) {
    checkReceptionIndex = index;
}

void AI_Manager::Current_NPC_In_Shop(GameObject* npc) {
    if (!npc || InShop(npc)) return;
    current_Characters.push_back(npc);
    std::erase_if(npcs, [npc](const Ref<GameObject>& r) { return r.get() == npc; });
    // The erase moves later entries down one place: with the counter at 3 and entry 1 removed, 2
    // is still the same next character.
    if (npc_Counter > 0) npc_Counter -= 1;
}

void AI_Manager::Re_Check_AI(GameObject* obj) {
    if (!obj) return;
    AI_Check* check = obj->getComponent<AI_Check>();
    // A customer already admitted keeps its route even with empty racks; only one without that
    // flag is turned away here.
    if (ProductManager::ShopHasProducts() || (check && check->is_In_Shop)) return;
    if (InShop(obj)) {
        AddToPool(obj);
        RemoveFromShop(obj);
        if (auto* c = obj->getComponent<AiControllerWaypoints>()) c->reception_Waypoint_Counter -= 1;
    }
    if (auto* c = obj->getComponent<AiControllerWaypoints>()) c->SetTarget(pass_Waypoint.get());
}

void AI_Manager::PassCustomer() {
    if (GameObject* c = current_Customer.get())
        if (auto* ai = c->getComponent<AiControllerWaypoints>()) ai->SetTarget(pass_Waypoint.get());
}

bool AI_Manager::InShop(const GameObject* npc) const {
    return listed(current_Characters, npc);
}
bool AI_Manager::InPool(const GameObject* npc) const {
    return listed(npcs, npc);
}
void AI_Manager::AddToPool(GameObject* npc) {
    if (npc && !InPool(npc)) npcs.push_back(npc);
}
void AI_Manager::RemoveFromShop(GameObject* npc) {
    std::erase_if(current_Characters, [npc](const Ref<GameObject>& r) { return r.get() == npc; });
}

void AI_Manager::Move_Queue_Up() {
    if (!ProductManager::ShopHasProducts()) {
        // Loops over a copy because RemoveFromShop erases from current_Characters during the pass.
        for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(current_Characters)) {
            GameObject* npc = r.get();
            auto* ai = npc ? npc->getComponent<AiControllerWaypoints>() : nullptr;
            if (!ai || (npc == current_Customer.get() && !ai->canPlay)) continue;
            ai->canPlay = true;  // on its way out: no more stop actions
            AddToPool(npc);
            RemoveFromShop(npc);
            ai->SetTarget(pass_Waypoint.get());
        }
        return;
    }
    for (size_t k = 0; k < current_Characters.size() && k < reception_Waypoint.size(); ++k) {
        GameObject* npc = current_Characters[k].get();
        AI_Check* check = npc ? npc->getComponent<AI_Check>() : nullptr;
        auto* ai = npc ? npc->getComponent<AiControllerWaypoints>() : nullptr;
        if (!check || !ai || check->waypoint_Sequence.empty()) continue;
        check->waypoint_Sequence.back() = reception_Waypoint[k];
        // Movement_Wait raises the counter to 1 on sending the customer to the shelf and to 2 on
        // sending it to the queue. At 1 or below the new slot is simply picked up from the route
        // later.
        if (ai->waypointCounter > 1) ai->SetTarget(reception_Waypoint[k].get());
    }
}

void AI_Manager::Recycle(GameObject* npc) {
    if (!npc) return;
    AddToPool(npc);
    RemoveFromShop(npc);
    // Switching off comes last: it runs onDisable, which clears the route and flags and restores
    // the start position for the next activation.
    npc->setActive(false);
}

void AI_Manager::lateUpdate() {
    Prune();
    const size_t n = current_Characters.size();
    // Prune has run just before, so destroyed customers count as gone. A drop from 3 to 1 fires
    // once, with 1; growth is only remembered.
    if (n < lastInShop_) inShopCountChanged.invoke(int(n));
    lastInShop_ = n;
}

}  // namespace qm
