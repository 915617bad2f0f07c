/*
 * Turns the door to its other angle on each accepted use.
 */
#include "game/upkeep/ElectricBox.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/upkeep/UpkeepCommon.h"

namespace qm {

void ElectricBox::Box() {
    if (GameManager::PlayerHandsFull()) return;
    if (!PrefKeys::tutorialDone()) tutorialEvent.invoke();
    upkeep::ClickSound();
    // Flipped before the tween reads it: the first use makes it true and swings to -110 degrees.
    toggle = !toggle;
    engine().service<Tweens>().localRotateTo(transform(), toggle ? open : close, kSwingSeconds);
}

}  // namespace qm
