#include "game/gameplay/ControlsPanel.h"

#include "engine/input/KeyBindings.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"

namespace qm {
void ControlsPanel::Click() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}

void ControlsPanel::Open() {
    Click();
    if (GameObject* p = panel.get()) p->setActive(true);
}

void ControlsPanel::Close() {
    Click();
    KeyBindings::shared().cancelCapture();
    if (GameObject* p = panel.get()) p->setActive(false);
}

void ControlsPanel::CaptureKey(const std::string& action) {
    Click();
    padCapture_.clear();
    KeyBindings::shared().beginCapture(action);
}

void ControlsPanel::CapturePad(const std::string& action) {
    Click();
    padCapture_ = action;
    KeyBindings::shared().beginCapture(action);
}

void ControlsPanel::Reset() {
    Click();
    KeyBindings::shared().cancelCapture();
    KeyBindings::shared().reset();
}

void ControlsPanel::update() {
    const GameObject* shown = panel.get();
    if (!shown || !shown->activeInHierarchy()) return;  // its texts are only read while it is open
    const KeyBindings& map = KeyBindings::shared();
    if (map.capturing().empty()) padCapture_.clear();
    const std::string waiting = Texts::Translate(kWaitingTerm);
    for (const Row& r : rows) {
        const bool capturing = map.capturing() == r.action;
        const std::optional<Key> key = map.keyOf(r.action);
        const std::optional<PadButton> pad = map.padOf(r.action);
        Texts::Set(r.keyText, capturing && padCapture_.empty() ? waiting : key ? KeyBindings::name(*key) : "-");
        Texts::Set(r.padText, capturing && !padCapture_.empty() ? waiting : pad ? KeyBindings::name(*pad) : "-");
    }
}

}  // namespace qm
