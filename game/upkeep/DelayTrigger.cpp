/*
 * Starts a separate wait per call, so two calls fire twice.
 */
#include "game/upkeep/DelayTrigger.h"

namespace qm {

void DelayTrigger::TriggerDelay(float delay) {
    startRoutine(Wait(delay));
}

Routine DelayTrigger::Wait(float delay) {
    co_await wait(delay);
    OnDelayEvent.invoke();
}

}  // namespace qm
