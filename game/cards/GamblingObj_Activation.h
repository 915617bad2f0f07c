#pragma once
// Applies the card-play switch of the ad settings to the scene when it starts: sets
// GameManager::canShowGambling and fires the show or the hide event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace qm {

class GamblingObj_Activation : public Component {
public:
    Event<> show_Gambling_Event, hide_Gambling_Event;

protected:
    void start() override;
};

}  // namespace qm
