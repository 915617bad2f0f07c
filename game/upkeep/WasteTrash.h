#pragma once
// The waste bin of the house task: a "Box"-tagged object that lands in it is put away, and a
// piece of waste is counted for the task. Delivery boxes are stock, not waste: they stay.
#include "engine/physics/TriggerEvents.h"

namespace qm {

class WasteTrash : public TriggerEvents {
public:
    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject&) override {}
};

}  // namespace qm
