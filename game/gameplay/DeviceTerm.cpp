/*
 * Swaps a label's term between mouse and touch wording, following the device used last; any device
 * other than keyboard and mouse gets the touch term.
 */
#include "game/gameplay/DeviceTerm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Texts.h"

namespace qm {

void DeviceTerm::update() {
    const InputDevice device = engine().service<TouchInput>().lastDevice();
    // Skips the text work until the device changes.
    if (int(device) == shownDevice_) return;
    shownDevice_ = int(device);
    Texts::SetTerm(gameObject().getComponent<ui::Text>(),
                   device == InputDevice::KeyboardMouse ? mouseTerm : touchTerm);
}

}  // namespace qm
