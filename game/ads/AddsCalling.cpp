#include "game/ads/AddsCalling.h"

#include "engine/core/Object.h"

namespace qm {

namespace {
Ref<AddsCalling>& slot() {
    static Ref<AddsCalling> instance;
    return instance;
}
}  // namespace

AddsCalling* AddsCalling::Instance() { return slot().get(); }

void AddsCalling::awake() {
    if (!slot()) slot() = this;
}

}  // namespace qm
