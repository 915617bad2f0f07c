/*
 * Keeps the map from actions to keys and pad buttons, and stores it as JSON in the data folder. It
 * starts from the shipped table, and reload() replaces that only with a file that passes every
 * check. The two bind() overloads swap with the previous owner, so a map without duplicates stays
 * that way. Both of them, and reset(), raise the revision and then write the file. Lookups are
 * linear searches over the one small vector.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/TouchInput.h"

namespace qm {
namespace {

using nlohmann::json;

// Indexed by the value of Key, so both lists must keep the same order; the assertion below checks
// only the count. These names are also what the saved file holds, so renaming one makes older
// files fall back to the shipped key for that action.
constexpr const char* kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Up", "Down", "Left", "Right", "Space",
    "Shift", "Right Shift", "Ctrl", "Right Ctrl", "Alt", "Tab", "Esc", "Enter", "Backspace"};
constexpr int kKeyCount = int(sizeof kKeyNames / sizeof kKeyNames[0]);
static_assert(kKeyCount == int(Key::Backspace) + 1, "a name for every key");
// Indexed by the value of PadButton, and also written to the file. No assertion guards the count
// here.
constexpr const char* kPadNames[] = {"A", "B", "X", "Y", "Start", "L3"};  // South East West North Start LeftStick
constexpr int kPadCount = int(sizeof kPadNames / sizeof kPadNames[0]);

std::vector<KeyBindings::Binding> shipped() {
    using input::kAction;
    // No key or pad button may appear twice, or reload() would refuse a file that leaves these
    // defaults in place. An entry with nullopt can never gain a pad button, neither by bind() nor
    // from the file.
    return {
        {action::kForward, "Walk forward", Key::W, std::nullopt},
        {action::kBack, "Walk back", Key::S, std::nullopt},
        {action::kLeft, "Walk left", Key::A, std::nullopt},
        {action::kRight, "Walk right", Key::D, std::nullopt},
        {input::kJump, "Jump", Key::Space, PadButton::South},
        {input::kSprint, "Sprint", Key::LeftShift, PadButton::LeftStick},
        {input::kAction, "Use", Key::E, PadButton::West},
        {input::kPickDrop, "Pick up / drop", Key::F, PadButton::North},
        {input::kItemAction, "Place items", Key::Q, PadButton::East},
        {input::kLedger, "Ledger", Key::L, std::nullopt},
        {input::kAlbum, "Card album", Key::K, std::nullopt},
        {action::kMouseLook, "Mouse look", Key::Tab, std::nullopt},
        {input::kPause, "Pause", Key::Escape, PadButton::Start},
    };
}

std::string filePath() {
    return DataFolder::path() + "/" + KeyBindings::kFileName;
}

}  // namespace

KeyBindings::KeyBindings() : bindings_(shipped()) {
    reload();
}

KeyBindings& KeyBindings::shared() {
    // Built on the first call, which is also when the file is first read.
    static KeyBindings b;
    return b;
}

KeyBindings::Binding* KeyBindings::find(std::string_view a) {
    for (Binding& b : bindings_)
        if (b.action == a) return &b;
    return nullptr;
}

const KeyBindings::Binding* KeyBindings::find(std::string_view a) const {
    // The cast only shares the search; the other overload changes nothing itself, and the result
    // is const again.
    return const_cast<KeyBindings*>(this)->find(a);
}

std::optional<Key> KeyBindings::keyOf(std::string_view a) const {
    const Binding* b = find(a);
    return b ? std::optional<Key>(b->key) : std::nullopt;
}

std::optional<PadButton> KeyBindings::padOf(std::string_view a) const {
    const Binding* b = find(a);
    return b ? b->pad : std::nullopt;
}

std::string KeyBindings::actionOf(Key k) const {
    for (const Binding& b : bindings_)
        if (b.key == k) return b.action;
    return {};
}

std::string KeyBindings::actionOf(PadButton p) const {
    // An empty optional never equals a button, so actions without a pad button are passed over.
    for (const Binding& b : bindings_)
        if (b.pad == p) return b.action;
    return {};
}

void KeyBindings::bind(std::string_view a, Key k) {
    Binding* b = find(a);
    if (!b) return;
    // The previous owner takes this action's old key, which must therefore be read before it is
    // overwritten. With Jump on Space and Action on E, binding Jump to E puts Action on Space.
    for (Binding& other : bindings_)
        if (&other != b && other.key == k) other.key = b->key;
    b->key = k;
    ++revision_;
    save();
}

void KeyBindings::bind(std::string_view a, PadButton p) {
    Binding* b = find(a);
    // An unknown action, or one without a pad button, changes nothing, and neither the revision
    // nor the file is touched.
    if (!b || !b->pad) return;  // walking and mouse look are the sticks' and the mouse's
    for (Binding& other : bindings_)
        if (&other != b && other.pad == p) other.pad = b->pad;
    b->pad = p;
    ++revision_;
    save();
}

void KeyBindings::reset() {
    bindings_ = shipped();
    ++revision_;
    save();
}

void KeyBindings::reload() {
    // The shipped map goes in first, so each early return below leaves a complete map. The
    // revision also rises before the file is looked at, whatever the outcome.
    bindings_ = shipped();
    capture_.clear();
    ++revision_;
    std::error_code ec;
    const std::string path = filePath();
    if (!std::filesystem::exists(path, ec)) return;
    std::string text, error;
    if (!readWholeFile(path, text, &error)) {
        Log::error("input", "cannot read " + path + ": " + error + "; the shipped keys are used");
        return;
    }
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it ends in the same refusal as a wrong layout.
    const json doc = json::parse(text, nullptr, false);
    const auto keys = doc.is_object() ? doc.find("keys") : doc.end();
    const auto pads = doc.is_object() ? doc.find("pad") : doc.end();
    // Filled in a copy, so a file refused halfway leaves the map in use untouched.
    std::vector<Binding> read = shipped();
    bool ok = keys != doc.end() && keys->is_object() && pads != doc.end() && pads->is_object();
    for (Binding& b : read) {
        if (!ok) break;
        auto k = keys->find(b.action);
        // A missing entry or an unknown name is no error: the action keeps its shipped key.
        const std::optional<Key> key = k != keys->end() && k->is_string() ? keyNamed(k->get<std::string>()) : std::nullopt;
        if (key) b.key = *key;
        if (!b.pad) continue;
        auto p = pads->find(b.action);
        const std::optional<PadButton> pad =
            p != pads->end() && p->is_string() ? padNamed(p->get<std::string>()) : std::nullopt;
        if (pad) b.pad = *pad;
    }
    // Two actions on one key would leave one of them unreachable: such a file is not ours.
    for (size_t i = 0; ok && i < read.size(); ++i)
        for (size_t j = i + 1; j < read.size(); ++j)
            if (read[i].key == read[j].key || (read[i].pad && read[i].pad == read[j].pad)) ok = false;
    // One clash refuses the whole file. If it gives Jump the key E and leaves out Action, Action
    // keeps its shipped E and both would share it.
    if (!ok) {
        Log::error("input", path + " is not a key map of this game; the shipped keys are used");
        return;
    }
    bindings_ = std::move(read);
}

void KeyBindings::save() const {
    json keys = json::object(), pads = json::object();
    // Actions without a pad button get no entry under "pad"; reload() does not look for one.
    for (const Binding& b : bindings_) {
        keys[b.action] = name(b.key);
        if (b.pad) pads[b.action] = name(*b.pad);
    }
    // A few hundred bytes, written when the player changes a key in the settings.
    const std::string error = writeFileAtomically(filePath(), json{{"keys", keys}, {"pad", pads}}.dump(2));
    // A failed write is only logged; the new keys stay in force for this run.
    if (!error.empty()) Log::error("input", "cannot save the keys: " + error);
}

std::string KeyBindings::name(Key k) {
    const int i = int(k);
    // The range check covers values cast from plain integers. "?" is no key's name, so keyNamed()
    // cannot turn it back into a key.
    return i >= 0 && i < kKeyCount ? kKeyNames[i] : "?";
}

std::string KeyBindings::name(PadButton b) {
    const int i = int(b);
    return i >= 0 && i < kPadCount ? kPadNames[i] : "?";
}

std::optional<Key> KeyBindings::keyNamed(std::string_view n) {
    for (int i = 0; i < kKeyCount; ++i)
        if (n == kKeyNames[i]) return Key(i);
    return std::nullopt;
}

std::optional<PadButton> KeyBindings::padNamed(std::string_view n) {
    for (int i = 0; i < kPadCount; ++i)
        if (n == kPadNames[i]) return PadButton(i);
    return std::nullopt;
}

std::string KeyBindings::nameFor(std::string_view a, InputDevice device) const {
    const Binding* b = find(a);
    // Any device other than touch and gamepad gets the keyboard name.
    if (!b || device == InputDevice::Touch) return {};
    if (device == InputDevice::Gamepad) return b->pad ? name(*b->pad) : std::string();
    return name(b->key);
}

}  // namespace qm
