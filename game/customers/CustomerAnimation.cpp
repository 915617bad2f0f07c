/*
 * Builds the animation graph once and hands the same one to every caller. It declares the bools
 * first, then the states, then the transitions, which refer to both by name, so a renamed state or
 * bool has to change in each place. No transition leads into Pickup, GiveMoney, Win or Loose, so
 * those states have to be started by name from outside the graph.
 */
#include "game/customers/CustomerAnimation.h"

namespace qm {

std::shared_ptr<const AnimatorController> CustomerAnimation::Controller() {
    // The lambda runs at the first call only; the graph is const and shared, so nothing that
    // differs between customers may be stored in it.
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        for (const char* b : {"Walk", "Sit", "CardHoldIdle", "YourTurn", "GiveMoney"}) c->addBool(b);
        c->addState({"Idle", Pose::Idle, 4});
        c->addState({"Walk", Pose::Walk, kWalkCycleSeconds});
        c->addState({"Pickup", Pose::PickUp, 1.2f, false});
        c->addState({"GiveMoney", Pose::GiveMoney, 1.5f, false});
        c->addState({"Sit", Pose::Sit, 2});
        c->addState({"CardHoldIdle", Pose::CardHold, 3});
        // The event time equals the clip length of 1.2 s, so the two numbers belong together.
        c->addState({"Turn", Pose::PlayCard, 1.2f, false, {{1.2f, "TurnEnded"}}});
        c->addState({"Win", Pose::Win, 2, false});
        c->addState({"Loose", Pose::Lose, 2, false});
        c->setDefaultState("Idle");
        // Short blends between the walk and the stand, so starting and stopping never pops.
        c->addTransition({"Idle", "Walk", {{"Walk", true}}, false, 1, 0.2f});
        // Sit must be off here, so a walker told to stop and sit blends straight into Sit without
        // standing up in Idle first.
        c->addTransition({"Walk", "Idle", {{"Walk", false}, {"Sit", false}}, false, 1, 0.2f});
        c->addTransition({"Pickup", "Idle", {}, true, 1, 0.35f});
        c->addTransition({"GiveMoney", "Idle", {{"GiveMoney", false}}, true, 1, 0.3f});
        c->addTransition({"Pickup", "Walk", {{"Walk", true}}, false, 1, 0.25f});
        c->addTransition({"GiveMoney", "Walk", {{"Walk", true}}, false, 1, 0.25f});
        // At a table: sit, hold the cards, play a card on one's turn.
        c->addTransition({"Idle", "Sit", {{"Sit", true}}, false, 1, 0.3f});
        c->addTransition({"Walk", "Sit", {{"Walk", false}, {"Sit", true}}, false, 1, 0.3f});
        c->addTransition({"Sit", "CardHoldIdle", {{"CardHoldIdle", true}}, false, 1, 0.25f});
        c->addTransition({"CardHoldIdle", "Turn", {{"YourTurn", true}}, false, 1, 0.15f});
        // Has no condition, so YourTurn has to be off by the time the clip ends, or the card is
        // played again.
        c->addTransition({"Turn", "CardHoldIdle", {}, true, 1, 0.2f});
        // Getting up passes through Sit: CardHoldIdle goes off while Sit is still set, and Sit
        // goes off after that.
        c->addTransition({"CardHoldIdle", "Sit", {{"CardHoldIdle", false}, {"Sit", true}}, false, 1, 0.25f});
        c->addTransition({"Sit", "Idle", {{"Sit", false}}, false, 1, 0.3f});
        // Walk is the one way out of Win and Loose; until it is set the character stays in that
        // state.
        c->addTransition({"Win", "Walk", {{"Walk", true}}, false, 1, 0.25f});
        c->addTransition({"Loose", "Walk", {{"Walk", true}}, false, 1, 0.25f});
        return c;
    }();
    return shared;
}

}  // namespace qm
