#include "game/services/NotificationController.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/device/LocalNotifications.h"

namespace qm {

NotificationController* NotificationController::Instance() {
    return InstanceSlot<NotificationController>::get();
}

void NotificationController::awake() {
    InstanceSlot<NotificationController>::setIfEmpty(this);
}

void NotificationController::start() {
    if (Instance() != this) return;  // a reloaded scene's copy: the run is already set up
    engine().service<LocalNotifications>().initialize(true);
}

}  // namespace qm
