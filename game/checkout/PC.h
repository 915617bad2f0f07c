#pragma once
// The counter computer: using it switches the camera to the close view of the counter and its
// payment panels, and back. The HUD controls fade out around the close view and the action
// button goes with them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class PC : public Component, public I_NOT_PICKABLE {
public:
    Event<> In_Event, Out_Event;
    Ref<GameObject> ipad_vc, iphoneX_vc;  // the close-view virtual cameras
    bool toggle = false;                  // the close view is on

    void IAction() override;
    bool HighlightOnAim() const override { return true; }

protected:
    // While the tutorial runs the counter waits for its turn (after the door).
    void start() override;

private:
    int actionBtnSiblingIndex = 0;
};

// The customer's money or card, held out at the counter: tapping it in the close view takes it.
class CashClick : public Component, public I_NOT_PICKABLE {
public:
    void IAction() override;
};

}  // namespace qm
