#pragma once
// The machine by the counter: a second way into the store panel.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class ClothMachine : public Component, public I_NOT_PICKABLE {
public:
    Event<> tutorialEvent;

    void IAction() override;
    bool HighlightOnAim() const override { return true; }
};

}  // namespace qm
