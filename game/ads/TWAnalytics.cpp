#include "game/ads/TWAnalytics.h"

#include "engine/core/InstanceSlot.h"

namespace qm {

TWAnalytics* TWAnalytics::Instance() {
    return InstanceSlot<TWAnalytics>::get();
}

void TWAnalytics::awake() {
    InstanceSlot<TWAnalytics>::setIfEmpty(this);
}

}  // namespace qm
