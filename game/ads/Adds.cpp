#include "game/ads/Adds.h"

#include "engine/core/Object.h"

namespace qm {

namespace {
Ref<Adds>& slot() {
    static Ref<Adds> instance;
    return instance;
}
}  // namespace

Adds* Adds::Instance() { return slot().get(); }

void Adds::awake() { slot() = this; }

void Adds::onDestroy() {
    if (slot().get() == this) slot().reset();
}

}  // namespace qm
