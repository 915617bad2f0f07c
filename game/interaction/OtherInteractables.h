#pragma once
// A generic interactable that alternates between two scene events on each use (a light switch,
// a drawer): first use fires OnActionInEvent, the second OnActionOutEvent, and so on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class OtherInteractables : public Component, public I_NOT_PICKABLE {
public:
    Event<> OnActionInEvent;
    Event<> OnActionOutEvent;
    bool toggle = false;
    // What the action button offers before the first use and after it ("OPEN", "CLOSE");
    // empty leaves the plain label.
    std::string inTerm, outTerm;

    void IAction() override;
    std::string ActionLabel() const override { return toggle ? outTerm : inTerm; }
};

}  // namespace qm
