/*
 * Schedules one random reminder when the player leaves and clears it when they return. The pause
 * event and destruction during a quit both lead to OnApplicationFocus. The away_ flag keeps a quit
 * from the background from scheduling a second one.
 */
#include "game/services/TWAppNotifications.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/device/AppFocus.h"
#include "engine/device/LocalNotifications.h"
#include "engine/l10n/Localization.h"
#include "game/ads/AddIds.h"

namespace qm {

void TWAppNotifications::onEnable() {
    subscription_ = engine().service<AppFocus>().onPause.addListener(
        [this](bool paused) { OnApplicationFocus(!paused); });
}

void TWAppNotifications::onDisable() {
    // The null test lets the component be disabled when the focus service is absent.
    if (auto* focus = engine().findService<AppFocus>()) focus->onPause.removeListener(subscription_);
}

void TWAppNotifications::onDestroy() {
    // Quitting is leaving too, unless the window already went to the background.
    if (engine().quitRequested() && !away_) OnApplicationFocus(false);
}

void TWAppNotifications::OnApplicationFocus(bool hasFocus) {
    auto& notifications = engine().service<LocalNotifications>();
    if (hasFocus) {
        away_ = false;
        notifications.initialize(true);
        return;
    }
    away_ = true;
    // Loaded on the first leave and kept even when empty, so a missing file is not read again.
    if (!messages) messages = AppNotifications::Load("Notifications");
    if (messages->Notifications.empty()) return;
    // The empty list has already returned, so an index exists: 4 texts give 0 to 3.
    index = Random::range(0, int(messages->Notifications.size()));
    message = engine().service<Localization>().translate(messages->Notifications[size_t(index)]);
    notifications.send(AddIds::AppName, message, kDelayMinutes * 60);
}

}  // namespace qm
