/*
 * Passes a tap to CardOpenManager while it accepts clicks on the stack.
 */
#include "game/cards/BackCard.h"

#include "game/cards/CardOpenManager.h"

namespace qm {

void BackCard::IAction() {
    CardOpenManager* m = CardOpenManager::Instance();
    if (m && m->CanCardBackClick) m->TapOnBackCard();
}

}  // namespace qm
