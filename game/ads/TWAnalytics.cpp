#include "game/ads/TWAnalytics.h"

#include "engine/core/Object.h"

namespace qm {

namespace {
Ref<TWAnalytics>& slot() {
    static Ref<TWAnalytics> instance;
    return instance;
}
}  // namespace

TWAnalytics* TWAnalytics::Instance() { return slot().get(); }

void TWAnalytics::awake() {
    if (!slot()) slot() = this;
}

}  // namespace qm
