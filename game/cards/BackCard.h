#pragma once
// The face-down stack of the card opening view: a tap turns the next card over, or, once every
// card is revealed, lays them all out.
#include "engine/core/Component.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class BackCard : public Component, public I_NOT_PICKABLE {
public:
    void IAction() override;

protected:
    void awake() override { CanInteract = true; }
};

}  // namespace qm
