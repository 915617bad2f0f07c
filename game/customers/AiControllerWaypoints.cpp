#include "game/customers/AiControllerWaypoints.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/HumanoidRenderer.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/gameplay/LiveGame.h"
#include "game/stock/ShopWaypoints.h"

namespace qm {

AI_Check* AiControllerWaypoints::Check() const {
    return gameObject().getComponent<AI_Check>();
}

bool AiControllerWaypoints::ShopOpen() const {
    GameData* d = LiveGame::Data();
    return d && d->shop_Status;
}

void AiControllerWaypoints::awake() {
    agent_ = gameObject().getComponent<NavMeshAgent>();
    if (!anim) anim = gameObject().getComponent<Animator>();
}

void AiControllerWaypoints::SetTarget(GameObject* newTarget) {
    target = newTarget;
    NavMeshAgent* a = agent_.get();
    // A switched-off character keeps the target only; its next activation decides anew.
    if (!newTarget || !a || !a->isActiveAndEnabled()) return;
    a->setDestination(newTarget->transform().position());
}

bool AiControllerWaypoints::ReachDestination() const {
    const NavMeshAgent* a = agent_.get();
    if (!a) return false;
    return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
           (!a->hasPath() || a->velocity() == glm::vec3(0)) && a->pathStatus() == PathStatus::Complete &&
           AtPlace();
}

bool AiControllerWaypoints::AtPlace() const {
    // The agent walks to the nearest point of the mesh to its destination: with the place covered
    // (a box left on it) that point lies short of it, and the agent reports it reached while the
    // customer stands where no counter or shelf sees it. A queue place or a shelf's stand point
    // counts only when the customer stands on it.
    const GameObject* t = target.get();
    const AI_Manager* m = AI_Manager::Instance();
    const NavMeshAgent* a = agent_.get();
    if (!t || !m || !a) return true;
    const bool place = std::any_of(m->reception_Waypoint.begin(), m->reception_Waypoint.end(),
                                   [t](const Ref<GameObject>& w) { return w.get() == t; }) ||
                       (ShopWaypoints::Instance() && ShopWaypoints::Instance()->Contains(t));
    if (!place) return true;
    glm::vec3 d = t->transform().position() - transform().position();
    d.y = 0;
    return glm::length(d) <= a->stoppingDistance + kPlaceSlack;
}

void AiControllerWaypoints::SettargetAfterTrigger() {
    AI_Manager* m = AI_Manager::Instance();
    AI_Check* c = Check();
    if (!m || !c) return;
    if (ShopOpen() && m->checkReceptionIndex <= AI_Manager::kQueueSlots - 1 && c->is_In_Shop) {
        c->Check_Inside_Shop_Waypoints();
    } else {
        m->AddToPool(&gameObject());
        SetTarget(m->pass_Waypoint.get());
    }
}

void AiControllerWaypoints::Shop_Closed() {
    transform().setPosition(defaultPosition_);
    transform().setRotation(defaultRotation_);
    if (AI_Manager* m = AI_Manager::Instance()) SetTarget(m->pass_Waypoint.get());
}

void AiControllerWaypoints::ActivationDecision() {
    AI_Check* c = Check();
    if (ShopOpen() && reception_Waypoint_Counter < 4 && c)
        SetTarget(c->Percentage_Check());
    else
        Shop_Closed();
}

void AiControllerWaypoints::start() {
    started_ = true;
    startRoutine(FirstStart());
}

void AiControllerWaypoints::onEnable() {
    if (AI_Generated_Again) {
        defaultPosition_ = transform().position();
        defaultRotation_ = transform().rotation();
        ActivationDecision();
        startRoutine(Movement_Wait());
    } else if (started_) {
        // Switched off during its first second: the first start has not finished, run it again.
        startRoutine(FirstStart());
    }
}

Routine AiControllerWaypoints::FirstStart() {
    agent_ = gameObject().getComponent<NavMeshAgent>();
    if (!anim) anim = gameObject().getComponent<Animator>();
    if (NavMeshAgent* a = agent_.get()) a->speed = agentSpeed;
    defaultPosition_ = transform().position();
    defaultRotation_ = transform().rotation();
    co_await wait(kFirstStartDelay);
    ActivationDecision();
    startRoutine(Movement_Wait());
    AI_Generated_Again = true;
}

Routine AiControllerWaypoints::Movement_Wait() {
    for (;;) {
        lastPass_ = engine().time().time;
        NavMeshAgent* a = agent_.get();
        AI_Check* c = Check();
        if (!a || !c) co_return;
        a->stoppingDistance = StopDistanceFor(target.get());
        if (!ReachDestination()) {
            if (Animator* an = anim.get()) an->setBool("Walk", true);
            // Standing short of its stop (braked, then nudged back by the crowd; or stalled in a
            // crush at a doorway): ask for the way again, which starts it walking.
            if (glm::length(a->velocity()) < kStandingSpeed && !a->pathPending()) {
                standing_ += engine().time().deltaTime;
                if (standing_ >= kRepathSeconds) {
                    standing_ = 0;
                    a->obstacleAvoidance = true;
                    a->obstacleAvoidance = false;  // squeezed against an edge: walk clear first
                    avoidOffUntil_ = engine().time().time + kWalkClearSeconds;
                    SetTarget(target.get());
                }
            } else {
                standing_ = 0;
            }
            if (!a->obstacleAvoidance && engine().time().time >= avoidOffUntil_) a->obstacleAvoidance = true;
            co_await nextFrame();
            continue;
        }
        standing_ = 0;
        if (!ShopOpen() && !c->is_In_Shop) {
            Shop_Closed();
            co_await nextFrame();
            continue;
        }
        if (Animator* an = anim.get()) an->setBool("Walk", false);
        // A route that was extended at the entrance has more stops than action entries.
        if (!canPlay && waypointCounter >= 0 && waypointCounter < int(c->waypoints_Data.size())) {
            const int stop = waypointCounter;
            c->waypoints_Data[size_t(stop)].action_Before_Delay.invoke();
            co_await wait(c->waypoints_Data[size_t(stop)].delay_Before_Action);
            c = Check();
            if (!c) co_return;
            if (stop < int(c->waypoints_Data.size()))
                c->waypoints_Data[size_t(stop)].action_After_Delay.invoke();
        }
        if (c->Is_Passed) {
            c->Is_Passed = false;
            transform().setPosition(defaultPosition_);
            SetTarget(c->Percentage_Check());
        } else if (waypointCounter < int(c->waypoint_Sequence.size())) {
            SetTarget(c->waypoint_Sequence[size_t(waypointCounter)].get());
            ++waypointCounter;
        }
        co_await nextFrame();
    }
}

float AiControllerWaypoints::StopDistanceFor(const GameObject* t) const {
    AI_Manager* m = AI_Manager::Instance();
    if (!t || !m) return stoppingDistance;
    if (t == m->In_Waypoint.get()) return std::max(stoppingDistance, entranceStopDistance);
    // Walking to or sitting at its card-table seat: close is seated; chasing the exact point
    // against the crowd's push would keep it "walking" through the whole game.
    if (triggerID >= 0 && !isPlayed && t != m->pass_Waypoint.get())
        return std::max(stoppingDistance, seatStopDistance);
    for (const Ref<GameObject>& w : m->shop_Waypoints())
        if (w.get() == t) return std::max(stoppingDistance, shelfStopDistance);
    return stoppingDistance;
}

void AiControllerWaypoints::fixedUpdate() {
    GameObject* t = target.get();
    NavMeshAgent* a = agent_.get();
    if (!t || !a || !a->isActiveAndEnabled()) return;
    // Facing once there: within the facing distance, or stopped within a wider stop radius.
    if (a->remainingDistance() > kFacingDistance && !ReachDestination()) return;
    // Turned quickly rather than snapped, so a customer reaching its stop does not pop round.
    const glm::quat want = t->transform().rotation();
    const glm::quat have = transform().rotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(have) * want)));
    const float step = kTurnSpeed * engine().time().fixedDeltaTime;
    transform().setRotation(angle <= step ? want : glm::slerp(have, want, step / angle));
}

void AiControllerWaypoints::Re_Activate_AI() {
    triggerID = -1;
    waypointCounter = 0;
    reception_Waypoint_Counter = 0;
    canPlay = isTurnEnded = isPlayed = false;
    if (AI_Check* c = Check()) {
        c->waypoint_Sequence.clear();
        c->collectProduct = c->Is_Passed = c->is_In_Shop = false;
        for (GameObject* o : {c->shopping_Bag.get(), c->atmMesh.get(), c->cashMesh.get()})
            if (o) o->setActive(false);
    }
    if (AI_Generated_Again || started_) {
        transform().setPosition(defaultPosition_);
        transform().setRotation(defaultRotation_);
    }
    target.reset();
}

void AiControllerWaypoints::onDisable() {
    Re_Activate_AI();
}

void AiControllerWaypoints::PerformAnimation(int index) {
    Animator* an = anim.get();
    AI_Check* c = Check();
    if (!an) return;
    switch (index) {
        case 0:
            if (!an->currentState(0).isName("Idle")) an->crossFade("Idle", 0);
            break;
        case 1:
            an->crossFade("Walk", 0);
            break;
        case 2:
            an->crossFade("Pickup", 0);
            if (c) c->Shopping_Bag_Status(true);
            break;
        default:
            break;
    }
}

void AiControllerWaypoints::SitAndPlay() {
    if (Animator* an = anim.get()) an->setBool("Sit", true);
    // Its stop is near the seat, not on it: the body sits down on the seat itself.
    if (auto* body = gameObject().getComponent<HumanoidRenderer>()) body->seat = target;
}

void AiControllerWaypoints::CanGoAfterPlay() {
    if (AI_Check* c = Check())
        if (GameObject* cards = c->playingCards.get()) cards->setActive(false);
    if (Animator* an = anim.get()) {
        an->crossFade("Walk", 0);
        an->setBool("CardHoldIdle", false);
        an->setBool("Sit", false);
    }
    if (AI_Manager* m = AI_Manager::Instance()) SetTarget(m->pass_Waypoint.get());
}

void AiControllerWaypoints::TurnEnded() {
    isTurnEnded = true;
    if (Animator* an = anim.get()) an->setBool("YourTurn", false);
    if (TableBase* t = table.get()) t->Card_Animate();
}

}  // namespace qm
