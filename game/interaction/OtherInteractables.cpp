/*
 * Flips toggle before firing, so listeners already see the new state.
 */
#include "game/interaction/OtherInteractables.h"

namespace qm {

void OtherInteractables::IAction() {
    toggle = !toggle;
    if (toggle)
        OnActionInEvent.invoke();
    else
        OnActionOutEvent.invoke();
}

}  // namespace qm
