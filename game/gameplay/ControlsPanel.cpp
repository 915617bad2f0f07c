/*
 * Lets the player rebind keys and pad buttons through the shared key map. Button presses start or
 * cancel a capture there, and update watches the map and rewrites the rows when something has
 * changed. The map holds one capture for both columns, so padCapture_ records which column is
 * waiting.
 */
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
    // Otherwise a key pressed after closing would still be bound.
    KeyBindings::shared().cancelCapture();
    if (GameObject* p = panel.get()) p->setActive(false);
}

void ControlsPanel::CaptureKey(const std::string& action) {
    Click();
    // An empty value marks the key column as the one waiting.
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
    // Ends the wait first, so the next press cannot overwrite a restored binding.
    KeyBindings::shared().cancelCapture();
    KeyBindings::shared().reset();
}

void ControlsPanel::update() {
    const KeyBindings& map = KeyBindings::shared();
    // The capture has ended, bound or given up, so the pad column stops waiting too.
    if (map.capturing().empty()) padCapture_.clear();
    // The texts change only with the map or a wait for a key.
    if (map.revision() == shownRevision_ && map.capturing() == shownCapture_ && padCapture_ == shownPad_) return;
    shownRevision_ = map.revision();
    shownCapture_ = map.capturing();
    shownPad_ = padCapture_;
    const std::string waiting = Texts::Translate(kWaitingTerm);
    for (const Row& r : rows) {
        const bool capturing = map.capturing() == r.action;
        const std::optional<Key> key = map.keyOf(r.action);
        const std::optional<PadButton> pad = map.padOf(r.action);
        // Only the waiting column shows the prompt; the other keeps its binding, or "-" when it
        // has none.
        Texts::Set(r.keyText, capturing && padCapture_.empty() ? waiting : key ? KeyBindings::name(*key) : "-");
        Texts::Set(r.padText, capturing && !padCapture_.empty() ? waiting : pad ? KeyBindings::name(*pad) : "-");
    }
}

}  // namespace qm
