/*
 * Registers the component as the shared instance on awake, for Instance() to hand out.
 */
#include "game/services/AppTracking.h"

#include "engine/core/InstanceSlot.h"

namespace qm {

AppTracking* AppTracking::Instance() {
    return InstanceSlot<AppTracking>::get();
}

void AppTracking::awake() {
    InstanceSlot<AppTracking>::setIfEmpty(this);
}

}  // namespace qm
