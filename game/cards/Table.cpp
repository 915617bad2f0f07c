/*
 * Runs the rounds of a card table with routines for the partner wait, the timed game and the turns
 * beside it. SendToFreeSeat writes the table and seat numbers into a customer, the seat's trigger
 * later calls Seated, and that starts the wait or the game. Playing_Cards_Action and TurnWait then
 * follow each other until EndGame stops them and resets the table. triggerCounter counts seats
 * handed out and players those who sat down, so the two differ while somebody is still walking.
 */
#include "game/cards/Table.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/gameplay/GameManager.h"
#include "game/stock/ProductManager.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {
GameObject* cardsOf(AiControllerWaypoints& p) {
    AI_Check* c = p.Check();
    return c ? c->playingCards.get() : nullptr;
}

bool cardPlayOn() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->canShowGambling;
}
}  // namespace

// The position in pm->tables is the tableID given to customers, so the table is added only once.
// The back pointer is what the seat's trigger needs to reach Seated.
void Table::awake() {
    for (const Ref<TableTrigger>& s : tableTrigger)
        if (TableTrigger* seat = s.get()) seat->table = this;
    if (ProductManager* pm = ProductManager::Instance())
        if (std::find(pm->tables.begin(), pm->tables.end(), Ref<Table>(this)) == pm->tables.end())
            pm->tables.push_back(this);
}

void Table::start() {
    for (const Ref<GameObject>& c : tableCards)
        if (GameObject* o = c.get()) o->setActive(false);
    ShowGamblingObjects(cardPlayOn());
}

void Table::ShowGamblingObjects(bool shown) {
    for (const Ref<GameObject>& o : gamblingObjects)
        if (GameObject* g = o.get()) g->setActive(shown);
}

// AnyTableFree leaves its result in freeTableIndex and tableTransform, so both are read right
// after it. The counter before the increment is the seat number: from 0 the customer gets
// triggerID 0, the next gets 1, and at 2 AnyTableFree skips this table.
bool Table::SendToFreeSeat(AiControllerWaypoints& customer) {
    ProductManager* pm = ProductManager::Instance();
    if (!pm || !cardPlayOn() || !pm->AnyTableFree()) return false;
    Table* t = pm->tables[size_t(pm->freeTableIndex)].get();
    GameObject* seat = pm->tableTransform.get();
    if (!t || !seat) return false;
    customer.tableID = pm->freeTableIndex;
    customer.triggerID = t->triggerCounter;
    t->triggerCounter += 1;
    customer.SetTarget(seat);
    return true;
}

void Table::Seated(TableTrigger& seat, AiControllerWaypoints& customer) {
    customer.SitAndPlay();
    customer.table = this;
    if (AI_Check* c = customer.Check()) c->Shopping_Bag_Status(false);
    if (cardPlayOn())
        if (TaskManager* tm = TaskManager::Instance()) tm->TaskCompletionWithExtraDesc(kCardPlayTask);
    // Sitting order matters: players[0] takes the first turn and wins, players[1] loses.
    if (std::find(players.begin(), players.end(), Ref<AiControllerWaypoints>(&customer)) == players.end())
        players.push_back(&customer);
    seat.isFree = false;
    const bool secondSeat = tableTrigger.size() > 1 && tableTrigger[1] == &seat;
    // Taking seat 1 starts the game at once; the other seat only starts the wait, and not a second
    // time while one is running.
    if (secondSeat)
        StartTableTimer();
    else if (!isPlaying() && !engine().routines().isRunning(partnerRoutine_))
        partnerRoutine_ = startRoutine(PartnerWait());
}

Routine Table::PartnerWait() {
    co_await wait(kPartnerWaitSeconds);
    if (isPlaying()) co_return;
    // No more seats are handed out at this table until the round is over.
    triggerCounter = std::max(triggerCounter, 2);
    // The raised counter also lets a lone player take turns: Playing_Cards_Action returns at 1 but
    // goes on at 2.
    StartTableTimer();
}

void Table::StartTableTimer() {
    if (isPlaying()) return;
    stopRoutine(partnerRoutine_);
    partnerRoutine_ = 0;
    gameRoutine_ = startRoutine(TableTimer());
}

// gameRoutine_ is cleared last, so isPlaying stays true through play, result and EndGame, and
// StartTableTimer does nothing in that time.
Routine Table::TableTimer() {
    for (const Ref<AiControllerWaypoints>& r : players)
        if (AiControllerWaypoints* p = r.get()) {
            if (Animator* a = p->anim.get()) a->setBool("CardHoldIdle", true);
            if (GameObject* c = cardsOf(*p)) c->setActive(true);
        }
    Playing_Cards_Action();
    co_await wait(kGameSeconds);
    if (!players.empty())
        if (AiControllerWaypoints* winner = players[0].get())
            if (Animator* a = winner->anim.get()) a->play("Win");
    if (players.size() > 1)
        if (AiControllerWaypoints* loser = players[1].get())
            if (Animator* a = loser->anim.get()) {
                a->play("Loose");
                a->setBool("CardHoldIdle", true);
            }
    co_await wait(kResultSeconds);
    EndGame();
    gameRoutine_ = 0;
}

void Table::EndGame() {
    // The turn routine first: it reads the players list emptied below.
    stopRoutine(turnRoutine_);
    turnRoutine_ = 0;
    const std::vector<Ref<AiControllerWaypoints>> leaving = players;
    for (const Ref<AiControllerWaypoints>& r : leaving)
        if (AiControllerWaypoints* p = r.get()) {
            if (GameObject* c = cardsOf(*p)) c->setActive(false);
            p->TurnEnded();
            // Set before the customer is let go, since the seat trigger ignores customers with
            // isPlayed.
            p->isPlayed = true;
            p->CanGoAfterPlay();
        }
    for (const Ref<TableTrigger>& s : tableTrigger)
        if (TableTrigger* seat = s.get()) seat->isFree = true;
    triggerCounter = 0;
    players.clear();
    switchTurnIndex = 0;
    cardCounter = 0;
    for (const Ref<GameObject>& c : tableCards)
        if (GameObject* o = c.get()) o->setActive(false);
}

// With two players the index runs 0, 1, 2, and 2 wraps to 0; a lone player goes from 1 back to 0.
// The flag is cleared before the wait starts, or one left over from an earlier turn would end this
// turn at once.
void Table::Playing_Cards_Action() {
    if (triggerCounter <= 1 || players.empty()) return;
    if (switchTurnIndex < 0 || switchTurnIndex >= int(players.size())) switchTurnIndex = 0;
    AiControllerWaypoints* p = players[size_t(switchTurnIndex)].get();
    if (p) {
        p->isTurnEnded = false;
        if (Animator* a = p->anim.get()) a->setBool("YourTurn", true);
    }
    turnRoutine_ = startRoutine(TurnWait());
}

Routine Table::TurnWait() {
    // Only trivially copyable captures: a handle copied into the awaited predicate is released
    // twice by the compiler's coroutine temporaries. A player gone from the scene ends its turn.
    const int turn = switchTurnIndex;
    co_await until([this, turn] {
        AiControllerWaypoints* p = turn < int(players.size()) ? players[size_t(turn)].get() : nullptr;
        return !p || p->isTurnEnded;
    });
    switchTurnIndex += 1;
    Playing_Cards_Action();
}

// The counter moves on even for an empty slot, so one missing card does not block those after it.
void Table::Card_Animate() {
    if (cardCounter >= int(tableCards.size())) return;
    GameObject* card = tableCards[size_t(cardCounter)].get();
    cardCounter += 1;
    if (!card) return;
    card->setActive(true);
    engine()
        .service<Tweens>()
        .scaleFromTo(card->transform(), glm::vec3(0), glm::vec3(kCardScale), kCardSeconds)
        .setEase(Ease::OutBack);
}

}  // namespace qm
