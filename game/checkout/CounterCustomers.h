#pragma once
// The checkout's view of the customers: the one at the counter, where customers are sent, what
// they hold out and the queue. Everything the counter asks of a customer goes through here, so
// the checkout never reaches into the navigation or shopping state directly.
#include "engine/core/GameObject.h"

namespace qm::checkout {

// The customer standing at the counter (AI_Manager.current_Customer), or null.
GameObject* CurrentCustomer();
// Sends a customer out of the shop (to the pass waypoint).
void SendToPass(GameObject& customer);
// Shows the card (card payer) or the note (cash payer) in the customer's hand and switches the
// customer's animation at once to "GiveMoney".
void HoldOutPayment(GameObject& customer, bool card);
// The customer's animator flag "GiveMoney" off (the money or card was taken).
void StopGivingMoney(GameObject& customer);
// The departure's first step: canPlay set, back in the spawn pool, own bag shown.
void BeginDeparture(GameObject& customer);
// The departure's walk: to a free card-table seat when card play is on and a seat is free,
// otherwise out of the shop.
void WalkAway(GameObject& customer);
// The served customer leaves the queue list; with products still on the racks every remaining
// customer k moves up to queue slot k.
void AdvanceQueue(GameObject& served);
// The point the bagged products fly to (AI_Manager.bagTarget), or null.
GameObject* BagTarget();
// Removes a shelf's stand point from the points customers visit.
void RemoveShopWaypoint(GameObject* point);

}  // namespace qm::checkout
