#pragma once
// The outdoor trash bin: a "Box"-tagged object that lands in it is thrown away. A delivery box
// leaves the save and the scene with its remaining items.
#include "engine/physics/TriggerEvents.h"

namespace qm {

class TrashBin : public TriggerEvents {
public:
    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject&) override {}
};

}  // namespace qm
