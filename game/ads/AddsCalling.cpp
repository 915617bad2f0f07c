#include "game/ads/AddsCalling.h"

#include "engine/core/InstanceSlot.h"

namespace qm {

AddsCalling* AddsCalling::Instance() {
    return InstanceSlot<AddsCalling>::get();
}

void AddsCalling::awake() {
    InstanceSlot<AddsCalling>::setIfEmpty(this);
}

}  // namespace qm
