/*
 * Shows one prompt at a time and gives the other systems static helpers for their buttons.
 * ShowPrompt raises a flag, writes the translated text and starts ClearPrompt, which waits,
 * empties the text and lowers the flag. Waking fills the slot that Instance() reads.
 */
#include "game/interaction/Items_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {}

Items_Manager* Items_Manager::Instance() {
    return InstanceSlot<Items_Manager>::get();
}

void Items_Manager::awake() {
    InstanceSlot<Items_Manager>::set(this);
    engine().time().targetFrameRate = kTargetFrameRate;
}

void Items_Manager::ShowPrompt(const std::string& str) {
    if (isPromptShown_) return;
    // Raised before the routine starts and lowered by it alone, so two timers never run at once.
    isPromptShown_ = true;
    Texts::Set(promptText, Texts::Translate(str));
    startRoutine(ClearPrompt());
}

Routine Items_Manager::ClearPrompt() {
    co_await wait(kPromptSeconds);
    Texts::Set(promptText, "");
    isPromptShown_ = false;
}

void Items_Manager::SetShown(const Ref<ui::Button>& b, bool shown) {
    if (ui::Button* btn = b.get()) btn->gameObject().setActive(shown);
}

bool Items_Manager::IsShown(const Ref<ui::Button>& b) {
    ui::Button* btn = b.get();
    return btn && btn->gameObject().activeSelf();
}

}  // namespace qm
