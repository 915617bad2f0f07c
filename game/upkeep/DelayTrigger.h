#pragma once
// Fires OnDelayEvent a number of game seconds after TriggerDelay.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace qm {

class DelayTrigger : public Component {
public:
    Event<> OnDelayEvent;

    void TriggerDelay(float delay);

private:
    Routine Wait(float delay);
};

}  // namespace qm
