#include "game/customers/CustomerWatchdog.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/AiControllerWaypoints.h"

namespace qm {

namespace {
constexpr double kCheckSeconds = 0.5;  // game seconds between looks
}

void CustomerWatchdog::update() {
    const double now = engine().time().time;
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckSeconds;
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return;
    for (const Ref<GameObject>& r : std::vector<Ref<GameObject>>(m->totalNPC)) {
        GameObject* npc = r.get();
        if (!npc) continue;
        auto* ai = npc->getComponent<AiControllerWaypoints>();
        NavMeshAgent* agent = ai ? ai->Agent() : nullptr;
        const glm::vec3 at = npc->transform().position();
        Watch& w = watch_[npc];
        // Standing where it was sent (queue, counter, seat) is waiting, not being stuck.
        if (!npc->activeInHierarchy() || !ai || !agent || !ai->target || ai->ReachDestination() ||
            glm::distance(at, w.anchor) > moveTolerance) {
            w = {at, now, false};
            continue;
        }
        const double still = now - w.since;
        if (still >= stuckSeconds) {
            Log::warning("nav", "customer '" + npc->name + "' has not moved for " +
                                    std::to_string(int(still)) + " s; recycled");
            ++recycled;
            const bool wasInside = m->InShop(npc);
            m->Recycle(npc);
            if (wasInside) m->Move_Queue_Up();
            watch_.erase(npc);
            continue;
        }
        if (!w.gaveUp && still >= giveUpSeconds && agent->pathStatus() != PathStatus::Complete) {
            w.gaveUp = true;
            ++giveUps;
            Log::info("nav", "customer '" + npc->name + "' cannot reach its stop; leaves");
            ai->canPlay = true;  // no more stop actions: it is on its way out
            const bool wasInside = m->InShop(npc);
            m->RemoveFromShop(npc);
            m->AddToPool(npc);
            if (wasInside) m->Move_Queue_Up();
            ai->SetTarget(m->pass_Waypoint.get());
            w.anchor = at;
            w.since = now;
        }
    }
}

}  // namespace qm
