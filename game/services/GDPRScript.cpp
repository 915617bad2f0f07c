#include "game/services/GDPRScript.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace qm {

void GDPRScript::start() {
    // Without a collector address nothing can leave the machine, so there is nothing to ask.
    const bool ask =
        AnalyticsService::consent() == AnalyticsConsent::NotAsked && !Settings::get("AnalyticsUrl").empty();
    if (GameObject* p = panel.get()) p->setActive(ask);
}

void GDPRScript::Answer(bool granted) {
    engine().service<AnalyticsService>().setConsent(granted);
    if (GameObject* p = panel.get()) p->setActive(false);
}

}  // namespace qm
