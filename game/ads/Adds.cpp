#include "game/ads/Adds.h"

#include "engine/core/InstanceSlot.h"

namespace qm {

Adds* Adds::Instance() {
    return InstanceSlot<Adds>::get();
}

void Adds::awake() {
    InstanceSlot<Adds>::set(this);
}

}  // namespace qm
