#pragma once
// The counter trigger: a shopper with a product arriving at the counter becomes the customer
// being served. When no rack holds a product any more, everyone else in the shop is sent away.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerEvents.h"

namespace qm {

class Counter_Trigger : public TriggerEvents {
public:
    // Raised once a shopper has become the customer at the counter (after the bag, the arrow and
    // the empty-racks pass): the checkout lays the purchase out from here.
    Event<> customerAtCounter;

    void onTriggerEnter(GameObject& other) override;
};

}  // namespace qm
