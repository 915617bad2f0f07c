#pragma once
// The shop's front door follows the sign: it swings open when the shop opens, and once the shop is
// closed it swings shut when the last customer who came in has gone (a shut door blocks the
// doorway, so shutting it on them would trap them). While the shop is open it stays open: a door
// shut by hand (a stray tap) would lock every customer out for good. A closed shop's door the
// player may still open or shut by hand.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

class OtherInteractables;

class ShopDoor : public Component {
public:
    Ref<OtherInteractables> door;  // the door's use: OnActionIn opens it, OnActionOut shuts it

    // Open shop, or a customer let in still about (walking its route or on its way out).
    bool WantsOpen() const;

protected:
    void update() override;

private:
    bool wanted_ = false;  // a shut door at scene start
};

}  // namespace qm
