/*
 * Brings the key hints on the HUD buttons up to date, then turns each shortcut pressed this frame
 * into a click on one button. The hints are rewritten only when the device used last or the key
 * map's revision differs from the pair they were drawn for.
 */
#include "game/gameplay/HudShortcuts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qm {

void HudShortcuts::ShowHints() {
    const InputDevice device = engine().service<TouchInput>().lastDevice();
    const KeyBindings& map = KeyBindings::shared();
    if (int(device) == shownDevice_ && map.revision() == shownRevision_) return;
    shownDevice_ = int(device);
    shownRevision_ = map.revision();
    for (const Shortcut& s : shortcuts) {
        const std::string name = map.nameFor(s.input, device);
        for (const Ref<ui::Button>& ref : s.buttons) {
            Transform* hint = ref ? ref->transform().find(kHintName) : nullptr;
            if (!hint) continue;
            if (ui::Text* t = hint->gameObject().getComponent<ui::Text>()) t->text = name;
            hint->gameObject().setActive(!name.empty());
        }
    }
}

void HudShortcuts::update() {
    ShowHints();
    const TouchInput& in = engine().service<TouchInput>();
    for (const Shortcut& s : shortcuts) {
        if (!in.buttonDown(s.input)) continue;
        for (const Ref<ui::Button>& ref : s.buttons) {
            ui::Button* b = ref.get();
            // Missing and inactive buttons are passed over, and the first active one ends the
            // search whether or not its click has an effect. With a hidden button followed by two
            // shown ones, the second is clicked and the third is not tried, so one press does not
            // act twice.
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            ui::click(*b);
            break;
        }
    }
}

}  // namespace qm
