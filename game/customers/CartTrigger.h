#pragma once
// At the end of a road: a cart (vehicle) entering it goes back to its start, so vehicles loop.
#include "engine/physics/TriggerEvents.h"

namespace qm {

class CartTrigger : public TriggerEvents {
public:
    void onTriggerEnter(GameObject& other) override;
};

}  // namespace qm
