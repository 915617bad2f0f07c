#pragma once
// The special card shop's list: one row per card type, shown for the types the collection holds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

class RevealedCardUI;

class RevealCardUIMain : public Component {
public:
    std::vector<Ref<RevealedCardUI>> revealedCardUI;
    Ref<GameObject> emptyText;  // shown while no row is
    float rowStep = 84;         // canvas units from one shown row to the next

    // Fills the rows from the collection and stacks the shown ones from the top, in catalogue
    // order; runs whenever the list is shown.
    void AssignData();

protected:
    void onEnable() override { AssignData(); }
};

}  // namespace qm
