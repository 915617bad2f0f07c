#include "game/customers/CustomerWatchdog.h"

#include <cmath>
#include <cstdio>
#include <limits>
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
constexpr float kNewLegMetres = 5;     // a jump in the distance left this large starts a new leg
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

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
        Watch& w = watch_[npc];
        // Standing where it was sent (queue, counter, seat) is waiting, not being stuck.
        if (!npc->activeInHierarchy() || !ai || !agent || !ai->target || ai->ReachDestination() ||
            ai->target.get() != w.target) {
            w = {ai ? ai->target.get() : nullptr, std::numeric_limits<float>::infinity(), now, now, false};
            continue;
        }
        if (agent->pathPending()) continue;  // no distance to read while the way is being planned
        // Time on a way that is cut off counts however much it shuffles about on its side of it.
        if (agent->pathStatus() == PathStatus::Complete) w.cutSince = now;
        const float left = agent->remainingDistance();
        // Much further than ever: set back to its spawn point for another walk past the same
        // target (a refused passer-by tries again), a new leg rather than no progress.
        if (std::isfinite(left) && std::isfinite(w.best) && left > w.best + kNewLegMetres) w.best = kInf;
        if (left < w.best - moveTolerance || (std::isinf(w.best) && std::isfinite(left))) {
            w.best = left;
            w.since = now;
        }
        // Stuck: no gain on its target for stuckSeconds, or, having given up, its way out still cut
        // off for as long (shuffling in a pen it gains a little now and then, and never gets out).
        const double noGain = now - w.since, cutOff = now - w.cutSince;
        if (noGain >= stuckSeconds || (w.gaveUp && cutOff >= stuckSeconds)) {
            const glm::vec3 at = npc->transform().position();
            const GameObject* to = ai->target.get();
            char where[96];
            std::snprintf(where, sizeof where, " at (%.2f, %.2f) %.2f m short of '%s'", at.x, at.z, left,
                          to ? to->name.c_str() : "");
            Log::warning("nav", "customer '" + npc->name + "' has made no progress for " +
                                    std::to_string(int(std::max(noGain, cutOff))) + " s" + where +
                                    "; recycled");
            ++recycled;
            const bool wasInside = m->InShop(npc);
            m->Recycle(npc);
            if (wasInside) m->Move_Queue_Up();
            watch_.erase(npc);
            continue;
        }
        if (!w.gaveUp && cutOff >= giveUpSeconds) {
            w.gaveUp = true;
            ++giveUps;
            Log::info("nav", "customer '" + npc->name + "' cannot reach its stop; leaves");
            ai->canPlay = true;  // no more stop actions: it is on its way out
            const bool wasInside = m->InShop(npc);
            m->RemoveFromShop(npc);
            m->AddToPool(npc);
            if (wasInside) m->Move_Queue_Up();
            ai->SetTarget(m->pass_Waypoint.get());
            w.target = ai->target.get();
            w.best = std::numeric_limits<float>::infinity();
            w.since = w.cutSince = now;
        }
    }
}

}  // namespace qm
