#pragma once
// The counter trigger: a shopper with a product arriving at the counter becomes the customer
// being served. When no rack holds a product any more, everyone else in the shop is sent away.
#include <vector>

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
    void onTriggerExit(GameObject& other) override;

protected:
    // A shopper already in the volume when the queue moves it up to the till arrives then: no new
    // enter comes for it (the queue stood still for good behind it).
    void update() override;

private:
    // Makes `other` the customer at the counter if it is a shopper heading for the till; whether
    // it did.
    bool Arrive(GameObject& other);

    std::vector<Ref<GameObject>> waiting_;  // in the volume, not (yet) the customer here
};

}  // namespace qm
