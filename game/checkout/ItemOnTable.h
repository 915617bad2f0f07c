#pragma once
// One product unit laid out on the counter for the customer being served. Tapping it bags it;
// the last one bagged starts the payment.
#include "engine/core/Component.h"
#include "game/data/ItemScriptable.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class ItemOnTable : public Component, public I_NOT_PICKABLE {
public:
    ItemScriptable* item = nullptr;
    bool isClicked = false;  // already bagged

    static constexpr float kBagSeconds = 0.1f;     // the flight into the bag
    static constexpr float kSettleSeconds = 1.0f;  // continuous collision checks until then

    void IAction() override;
};

}  // namespace qm
