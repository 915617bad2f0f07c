/*
 * Puts itself in the InstanceSlot when it wakes, which is where Instance() looks.
 */
#include "game/interaction/PickupManager.h"

#include "engine/core/InstanceSlot.h"

namespace qm {

namespace {}

PickupManager* PickupManager::Instance() {
    return InstanceSlot<PickupManager>::get();
}

void PickupManager::awake() {
    InstanceSlot<PickupManager>::set(this);
}

}  // namespace qm
