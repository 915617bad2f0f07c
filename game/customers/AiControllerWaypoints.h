#pragma once
// A customer's navigation controller: walks the character with its navigation agent from target
// to target, notices arrival, turns to face the reached point, runs the actions of each stop,
// plays the walk and stop animations, and resets the character whenever it is switched off.
//
// The route routine runs one pass per frame while the character is active:
//   not arrived              -> "Walk" on
//   arrived, shop closed and the customer not let in -> back to its spawn point, then past the shop
//   arrived                  -> "Walk" off; the stop's actions (unless dismissed: canPlay);
//                               a passer-by goes back to its spawn point and is tested again;
//                               otherwise on to the next point of its route
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/customers/TableBase.h"

namespace qm {

class AI_Check;

class AiControllerWaypoints : public Component {
public:
    Ref<GameObject> target;      // current destination; none after a reset
    float stoppingDistance = 2;  // m, copied into the agent on every pass
    float agentSpeed = 2;        // m/s, set once at the first start
    Ref<Animator> anim;
    int waypointCounter = 0;             // next route point, and the stop whose actions run
    int reception_Waypoint_Counter = 0;  // read by the entry test; 0 after every reset
    bool AI_Generated_Again = false;
    bool canPlay = false;  // dismissed from the counter: arrivals run no actions
    bool isTurnEnded = false;
    bool isPlayed = false;
    int triggerID = -1;  // seat at the card table
    int tableID = -1;    // index of the table among the placed ones
    Ref<TableBase> table;

    // Places several customers walk through rather than stand on: arriving within these radii
    // counts, so a few customers converging on the entrance or one shelf never jam each other.
    float entranceStopDistance = 0.8f;  // m, at In_Waypoint
    float shelfStopDistance = 0.35f;    // m, at a shelf's stand point
    float seatStopDistance = 0.3f;      // m, at a card-table seat handed to it (inside its trigger)
    // The stopping distance the agent gets for `target`.
    float StopDistanceFor(const GameObject* t) const;

    static constexpr float kFirstStartDelay = 1.0f;   // game seconds before the first decision
    static constexpr float kStandingSpeed = 0.05f;    // m/s: slower than this, a walker stands
    static constexpr float kRepathSeconds = 0.75f;    // game seconds standing short of a stop
    static constexpr float kWalkClearSeconds = 1.5f;  // game seconds of walking without avoidance
    static constexpr float kFacingDistance = 0.1f;    // m: within it the customer faces the target
    static constexpr float kTurnSpeed = 540;          // degrees/s while turning to face the target
    static constexpr float kPlaceSlack = 0.25f;       // m beyond the stop radius still on the place

    void SetTarget(GameObject* newTarget);
    bool ReachDestination() const;
    // Whether the customer stands on its target, for the places it must really reach (queue
    // places, shelf stand points); true for the rest.
    bool AtPlace() const;
    void SettargetAfterTrigger();
    void Shop_Closed();
    void Re_Activate_AI();
    void PerformAnimation(int index);
    void SitAndPlay();
    void CanGoAfterPlay();
    void TurnEnded();

    NavMeshAgent* Agent() const { return agent_.get(); }
    AI_Check* Check() const;
    glm::vec3 DefaultPosition() const { return defaultPosition_; }
    // Game time of the last frame on which the route routine ran a pass (the watchdog reads it).
    double LastPassTime() const { return lastPass_; }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    Routine FirstStart();
    Routine Movement_Wait();
    void ActivationDecision();
    bool ShopOpen() const;

    Ref<NavMeshAgent> agent_;
    glm::vec3 defaultPosition_{0};
    glm::quat defaultRotation_{1, 0, 0, 0};
    bool started_ = false;
    double lastPass_ = 0;
    float standing_ = 0;  // game seconds stood still short of the stop
    double avoidOffUntil_ = 0;
};

}  // namespace qm
