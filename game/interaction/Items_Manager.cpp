#include "game/interaction/Items_Manager.h"

#include "engine/core/Engine.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {
Items_Manager* gInstance = nullptr;
}

Items_Manager* Items_Manager::Instance() { return gInstance; }

void Items_Manager::awake() {
    gInstance = this;
    engine().time().targetFrameRate = kTargetFrameRate;
}

void Items_Manager::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void Items_Manager::ShowPrompt(const std::string& str) {
    if (isPromptShown_) return;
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
