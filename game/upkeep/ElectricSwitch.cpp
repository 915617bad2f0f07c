/*
 * Flips a flag and copies it to the light object, so the first use activates it.
 */
#include "game/upkeep/ElectricSwitch.h"

#include "game/data/PrefKeys.h"
#include "game/upkeep/UpkeepCommon.h"

namespace qm {

void ElectricSwitch::IAction() {
    toggle = !toggle;
    if (!PrefKeys::tutorialDone()) tutorialEvent.invoke();
    if (GameObject* l = factoryLight.get()) l->setActive(toggle);
}

}  // namespace qm
