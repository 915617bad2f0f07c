/*
 * Hands the aimed rack to the held pack as its target, or null when it is not a Rack.
 */
#include "game/stock/HandHeldPack.h"

#include "game/stock/Item.h"
#include "game/stock/Rack.h"

namespace qm {

void HandHeldPack::setHeldCardRack(RackBase* rack) {
    if (Item* it = pickedCard.get()) it->newRack = dynamic_cast<Rack*>(rack);
}

}  // namespace qm
