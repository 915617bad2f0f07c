#include "game/gameplay/HudShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiSystem.h"

namespace qm {

void HudShortcuts::update() {
    const TouchInput& in = engine().service<TouchInput>();
    for (const Shortcut& s : shortcuts) {
        if (!in.buttonDown(s.input)) continue;
        for (const Ref<ui::Button>& ref : s.buttons) {
            ui::Button* b = ref.get();
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            ui::click(*b);
            break;
        }
    }
}

}  // namespace qm
