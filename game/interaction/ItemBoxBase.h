#pragma once
// What carrying needs of a delivery box: whether it still holds items, putting them all on a
// rack, and the position save a few seconds after it is put down. The stock system's ItemInBox
// derives from this.
#include "engine/core/Component.h"

namespace qm {

class RackBase;

class ItemBoxBase : public Component {
public:
    virtual bool HasItems() const = 0;
    virtual void Place_All_Item(RackBase* shelf) = 0;
    virtual void SavePositionLater() = 0;
};

}  // namespace qm
