#pragma once
// The entrance trigger: an arriving customer gets its route inside (or is sent past), and one
// who finds the racks empty is turned away.
#include "engine/physics/TriggerEvents.h"

namespace qm {

class ReCheck_AI : public TriggerEvents {
public:
    void onTriggerEnter(GameObject& other) override;
};

}  // namespace qm
