#pragma once
// The price panel's OK: lets the player move again.
#include "engine/core/Component.h"

namespace qm {

class ItemPriceUI : public Component {
public:
    void OK();
    void SetItemData() {}
    void SetPriceSlider() {}
};

}  // namespace qm
