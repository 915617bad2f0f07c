#include "game/interaction/PickupManager.h"

namespace qm {

namespace {
PickupManager* gInstance = nullptr;
}

PickupManager* PickupManager::Instance() { return gInstance; }

void PickupManager::awake() { gInstance = this; }

void PickupManager::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

}  // namespace qm
