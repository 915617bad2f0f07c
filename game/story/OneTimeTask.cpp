/*
 * Turns stored flags into story events, and stores flags as 1 on request.
 */
#include "game/story/OneTimeTask.h"

#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"

namespace qm {

void OneTimeTask::start() {
    if (!PrefKeys::tutorialDone()) OneTimeTaskEvent.invoke();
}

// The order matters: with BuyShop and Garbage both 0, only ShopBuyEvent fires, and TutorialEvent
// needs both set.
void OneTimeTask::CheckTask() {
    if (Prefs::getInt(PrefKeys::BuyShop) == 0)
        ShopBuyEvent.invoke();
    else if (Prefs::getInt(PrefKeys::Garbage) == 0)
        GarbageCollectedEvent.invoke();
    else
        TutorialEvent.invoke();
}

void OneTimeTask::SetPref() {
    Prefs::setInt(PrefKeys::OneTimeStartTask, 1);
}

void OneTimeTask::SetPref(const std::string& pref) {
    Prefs::setInt(pref, 1);
}

}  // namespace qm
