#pragma once
// A card play table (on the card table furniture): two seats handed out to served customers, seat
// 0 first. When seat 1 is taken the two play for 20 s, laying one card per turn, then one wins,
// the other loses, and after 5 s both leave. Nothing is paid and nothing is saved.
//
// A customer seated alone waits for a partner at most kPartnerWaitSeconds, then plays the round
// by itself: a seat handed out to someone who never arrives (or a shop closed meanwhile) must
// not keep the first one sitting for ever.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/cards/TableTrigger.h"
#include "game/customers/TableBase.h"

namespace qm {

class AiControllerWaypoints;

class Table : public TableBase {
public:
    std::vector<Ref<TableTrigger>> tableTrigger;      // the seats, 0 and 1
    int triggerCounter = 0;                          // seats handed out since the last game ended
    std::vector<Ref<AiControllerWaypoints>> players;  // seated, in the order they sat down
    std::vector<Ref<GameObject>> tableCards;          // laid one per turn, hidden between games
    std::vector<Ref<GameObject>> gamblingObjects;     // seats and cards, hidden while card play is off

    static constexpr float kGameSeconds = 20;     // game seconds of play
    static constexpr float kResultSeconds = 5;    // win and loss shown
    static constexpr float kCardSeconds = 0.25f;  // a laid card grows to full size
    static constexpr float kCardScale = 0.1464016f;
    static constexpr float kPartnerWaitSeconds = 40;
    static constexpr int kCardPlayTask = 7;

    bool Check_Table_Is_Full() const { return triggerCounter > 1; }
    // Starts the game (once: a running game is not started again).
    void StartTableTimer();
    // Gives the turn to the current player (nothing while fewer than two seats are handed out).
    void Playing_Cards_Action();
    // Lays the next table card, if any is left.
    void Card_Animate() override;

    // After a customer is paid: when card play is on and a seat is free, hands the seat out and
    // sends the customer there (true); false leaves the customer to the caller.
    static bool SendToFreeSeat(AiControllerWaypoints& customer);

    // Called by a seat when its customer sits down.
    void Seated(TableTrigger& seat, AiControllerWaypoints& customer);
    bool isPlaying() const { return gameRoutine_ != 0; }
    int shownCards() const { return cardCounter; }
    void ShowGamblingObjects(bool shown);

protected:
    void awake() override;
    void start() override;

private:
    Routine TableTimer();
    Routine TurnWait();
    Routine PartnerWait();
    void EndGame();
    int switchTurnIndex = 0;
    int cardCounter = 0;
    RoutineId gameRoutine_ = 0, turnRoutine_ = 0, partnerRoutine_ = 0;
};

}  // namespace qm
