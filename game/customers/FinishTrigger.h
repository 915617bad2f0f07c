#pragma once
// The exit trigger: every customer walking through it goes back into the pool and is switched
// off (which resets it), so the spawner can send it out again.
#include "engine/physics/TriggerEvents.h"

namespace qm {

class FinishTrigger : public TriggerEvents {
public:
    void onTriggerEnter(GameObject& other) override;
    // Every character of the cast that is neither inside nor pooled joins the pool, in cast order.
    void ADD_AI_Again();
};

}  // namespace qm
