#pragma once
// The shop-name sign: using it (not while carrying) opens a close view of the sign with the
// renaming panel; using it again, or the panel's back button, closes the view.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class ShopName : public Component, public I_NOT_PICKABLE {
public:
    Ref<GameObject> vc;  // the close-up virtual camera
    Event<> In_Event, Out_Event;
    bool toggle = false;  // the view is open

    void IAction() override;
    bool HighlightOnAim() const override { return true; }
};

}  // namespace qm
