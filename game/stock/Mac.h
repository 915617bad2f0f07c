#pragma once
// The shop computer: using it opens the store panel (nothing happens while carrying something).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Mac : public Component, public I_NOT_PICKABLE {
public:
    Event<> tutorialEvent;  // raised instead of showing the controls while the tutorial runs

    void IAction() override;
    bool HighlightOnAim() const override { return true; }

protected:
    void start() override { CanInteract = true; }
};

}  // namespace qm
