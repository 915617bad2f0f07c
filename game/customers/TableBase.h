#pragma once
// The side of a card table a seated customer talks to: when its turn animation ends the customer
// hands the play back to the table. The card table derives from this, so customers need no link
// to the card game.
#include "engine/core/Component.h"

namespace qm {

class TableBase : public Component {
public:
    virtual void Card_Animate() = 0;
};

}  // namespace qm
