// The entrance, exit and counter triggers.
#include "engine/core/Log.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/Counter_Trigger.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/customers/FinishTrigger.h"
#include "game/customers/ReCheck_AI.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Texts.h"
#include "game/stock/ProductManager.h"

namespace qm {

// Objects without a waypoint controller are ignored. For each matching tag the controller acts
// first and the manager second, so Re_Check_AI works on the state the controller leaves behind.
void ReCheck_AI::onTriggerEnter(GameObject& other) {
    TriggerEvents::onTriggerEnter(other);
    AI_Manager* m = AI_Manager::Instance();
    auto* ai = other.getComponent<AiControllerWaypoints>();
    if (!m || !ai) return;
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        // A customer already served is on its way out: it is not given a second route.
        if (ai->canPlay) continue;
        ai->SettargetAfterTrigger();
        m->Re_Check_AI(&other);
    }
}

// Whether a character is active plays no part here. Those already reported as pooled are skipped,
// so calling this at every crossing does not pile up entries.
void FinishTrigger::ADD_AI_Again() {
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return;
    for (const Ref<GameObject>& r : m->totalNPC) {
        GameObject* npc = r.get();
        if (npc && !m->InShop(npc) && !m->InPool(npc)) m->npcs.push_back(npc);
    }
}

// The sweep over the whole cast runs before the one who crossed is recycled, so a customer no
// longer counted as inside may already be in the pool when Recycle gets it.
void FinishTrigger::onTriggerEnter(GameObject& other) {
    TriggerEvents::onTriggerEnter(other);
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return;
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        ADD_AI_Again();
        m->Recycle(&other);
    }
}

void Counter_Trigger::onTriggerEnter(GameObject& other) {
    TriggerEvents::onTriggerEnter(other);
    // A customer who cannot be served yet is remembered, and update() tries it again every frame
    // until it is served, leaves or is switched off.
    if (!Arrive(other) && other.getComponent<AI_Check>()) waiting_.push_back(&other);
}

void Counter_Trigger::onTriggerExit(GameObject& other) {
    TriggerEvents::onTriggerExit(other);
    std::erase_if(waiting_, [&other](const Ref<GameObject>& r) { return !r || r.get() == &other; });
}

void Counter_Trigger::update() {
    // Goes over a copy because entries are erased from waiting_ inside the loop.
    for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(waiting_)) {
        GameObject* npc = r.get();
        // Only a live, active customer that is still not accepted stays on the list; a dead
        // reference skips Arrive and is erased below along with any others.
        if (npc && npc->activeInHierarchy() && !Arrive(*npc)) continue;
        std::erase_if(waiting_, [npc](const Ref<GameObject>& w) { return !w || w.get() == npc; });
    }
}

// Returns false without changing anything unless the object is a customer with a controller, a
// matching tag and collectProduct set. The first reception waypoint is the till; if there is none,
// the target test is dropped and any such customer is accepted.
bool Counter_Trigger::Arrive(GameObject& other) {
    AI_Manager* m = AI_Manager::Instance();
    AI_Check* check = other.getComponent<AI_Check>();
    if (!m || !check) return false;
    auto* ai = other.getComponent<AiControllerWaypoints>();
    // Only the customer stepping up to the till is served: one brushing past the volume on its
    // way to a place further back keeps walking.
    GameObject* till = m->reception_Waypoint.empty() ? nullptr : m->reception_Waypoint.front().get();
    if (!ai || (till && ai->target.get() != till)) return false;
    bool arrived = false;
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag) || !check->collectProduct) continue;
        arrived = true;
        // Set before customerAtCounter is raised, so its listeners already find the customer being
        // served.
        m->current_Customer = &other;
        if (GameObject* bag = m->shoppingBagOnTable.get()) bag->setActive(true);
        check->Shopping_Bag_Status(false);
        if (GameManager* gm = GameManager::Instance())
            if (GameObject* arrow = gm->tableItemPointerArrow.get()) arrow->setActive(true);
        ProductManager* pm = ProductManager::Instance();
        // While products remain, the others keep their targets and their places in the list.
        if (pm && pm->Check_Have_Products()) {
            customerAtCounter.invoke();
            continue;
        }
        // The racks are empty: everyone but the customer being served is given the pass waypoint
        // as target. The copy keeps the loop valid should the list change on the way.
        for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(m->current_Characters)) {
            GameObject* npc = r.get();
            if (!npc || npc == &other) continue;
            if (auto* o = npc->getComponent<AiControllerWaypoints>()) o->SetTarget(m->pass_Waypoint.get());
        }
        // Leaves at most the served customer in the list before the event goes out.
        std::erase_if(m->current_Characters,
                      [&other](const Ref<GameObject>& r) { return r.get() != &other; });
        customerAtCounter.invoke();
    }
    return arrived;
}

}  // namespace qm
