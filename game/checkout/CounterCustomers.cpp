/*
 * Carries out what the checkout does to a customer: holding out the payment, sending it off and
 * moving the queue up. The functions look up the managers and components they need on each call
 * and skip the steps whose object is missing. WalkAway chooses between a free card table seat and
 * the pass waypoint.
 */
#include "game/checkout/CounterCustomers.h"

#include <algorithm>

#include "game/cards/Table.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/gameplay/GameManager.h"
#include "game/stock/ProductManager.h"

namespace qm::checkout {

namespace {
AiControllerWaypoints* controller(GameObject& c) {
    return c.getComponent<AiControllerWaypoints>();
}
}  // namespace

GameObject* CurrentCustomer() {
    AI_Manager* m = AI_Manager::Instance();
    return m ? m->current_Customer.get() : nullptr;
}

void SendToPass(GameObject& customer) {
    AI_Manager* m = AI_Manager::Instance();
    if (AiControllerWaypoints* ai = controller(customer); ai && m) ai->SetTarget(m->pass_Waypoint.get());
}

// Here GiveMoney is the animation to play; StopGivingMoney clears a bool of the same name.
void HoldOutPayment(GameObject& customer, bool card) {
    if (AI_Check* check = customer.getComponent<AI_Check>())
        show(card ? check->atmMesh : check->cashMesh, true);
    if (AiControllerWaypoints* ai = controller(customer))
        if (Animator* a = ai->anim.get()) a->play("GiveMoney");
}

void StopGivingMoney(GameObject& customer) {
    if (AiControllerWaypoints* ai = controller(customer))
        if (Animator* a = ai->anim.get()) a->setBool("GiveMoney", false);
}

void BeginDeparture(GameObject& customer) {
    if (AiControllerWaypoints* ai = controller(customer)) ai->canPlay = true;
    if (AI_Manager* m = AI_Manager::Instance()) m->AddToPool(&customer);
    if (AI_Check* check = customer.getComponent<AI_Check>()) {
        check->Shopping_Bag_Status(true);
        // Whatever it still held out goes back in its pocket.
        show(check->cashMesh, false);
        show(check->atmMesh, false);
    }
}

void WalkAway(GameObject& customer) {
    AiControllerWaypoints* ai = controller(customer);
    if (!ai) return;
    ProductManager* pm = ProductManager::Instance();
    GameManager* gm = GameManager::Instance();
    // AnyTableFree has to come before the index tests, since it sets freeTableIndex and
    // tableTransform.
    if (pm && gm && gm->canShowGambling && pm->AnyTableFree() && pm->freeTableIndex >= 0 &&
        size_t(pm->freeTableIndex) < pm->tables.size() && pm->tables[size_t(pm->freeTableIndex)]) {
        Table& table = *pm->tables[size_t(pm->freeTableIndex)];
        ai->SetTarget(pm->tableTransform.get());
        ai->tableID = pm->freeTableIndex;
        // The counter is the number of the seat being handed out, so it is read before it goes up;
        // the seat's trigger later compares it with its own position.
        ai->triggerID = table.triggerCounter;
        table.triggerCounter += 1;
        return;
    }
    SendToPass(customer);
}

void AdvanceQueue(GameObject& served) {
    AI_Manager* m = AI_Manager::Instance();
    if (!m) return;
    // Taken out first, so that the queue moves up without the served customer.
    m->RemoveFromShop(&served);
    m->Move_Queue_Up();
}

GameObject* BagTarget() {
    AI_Manager* m = AI_Manager::Instance();
    return m ? m->bagTarget.get() : nullptr;
}

void RemoveShopWaypoint(GameObject* point) {
    AI_Manager* m = AI_Manager::Instance();
    if (!m || !point) return;
    // Empty handles are dropped along with the given point; a null point changes nothing.
    std::erase_if(m->shop_Waypoints(), [point](const Ref<GameObject>& w) { return !w || w.get() == point; });
}

}  // namespace qm::checkout
