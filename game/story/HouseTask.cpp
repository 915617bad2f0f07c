/*
 * Runs the waste task from the stored flags. On start it fires the event that fits the Intro flag,
 * and after a short delay sets up the bin or reports the task as already done. Waste_Counter then
 * removes delivered pieces until the list is empty, which stores the Trash flag.
 */
#include "game/story/HouseTask.h"

#include <algorithm>
#include <string>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {}

HouseTask* HouseTask::Instance() {
    return InstanceSlot<HouseTask>::get();
}

void HouseTask::awake() {
    InstanceSlot<HouseTask>::set(this);
}

void HouseTask::start() {
    startRoutine(WasteCheck());
    Task();
}

void HouseTask::Task() {
    if (Prefs::getInt(PrefKeys::Intro) != 0)
        deactivateEvent.invoke();
    else
        activateEvent.invoke();
}

Routine HouseTask::WasteCheck() {
    co_await wait(kWasteCheckDelay);
    if (Prefs::getInt(PrefKeys::Trash) == 0) {
        if (GameObject* o = trashObj.get()) o->setActive(true);
        if (GameObject* o = trashCollider.get()) o->setActive(false);
        if (GameObject* o = trashColliderForWaste.get()) o->setActive(true);
    } else if (!PrefKeys::tutorialDone()) {
        wasteTaskCompletedEvent.invoke();
    }
}

void HouseTask::Waste_Counter(GameObject* obj) {
    // A piece reported twice, or one not on the list, must not finish the task early.
    auto it =
        std::find_if(waste.begin(), waste.end(), [&](const Ref<GameObject>& w) { return w.get() == obj; });
    if (it == waste.end()) return;
    waste.erase(it);
    ++wasteCounter_;
    Texts::Set(wasteText, std::to_string(wasteCounter_) + "/" + std::to_string(kWasteShown));
    // The empty list ends the task, not the shown total: with 3 pieces listed it ends at "3/7".
    if (waste.empty()) {
        Prefs::setInt(PrefKeys::Trash, 1);
        wasteTaskCompletedEvent.invoke();
        if (GameObject* p = wastePanel.get()) p->setActive(false);
    }
}

}  // namespace qm
