#pragma once
// Which key and which pad button press each action of the touch layer, and the keys that walk:
// the player's own map, kept as "keys.json" in the data folder, with the shipped map as the start
// and the reset. The arrow keys always walk and Esc always pauses as well, so no choice can leave
// a player without a way to move or to reach the menus.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right, Space, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, Tab, Escape, Enter,
    Backspace
};
enum class PadButton { South, East, West, North, Start, LeftStick };
enum class InputDevice;

// Actions that are not buttons of the touch layer: the four walking directions and mouse look.
namespace action {
inline constexpr const char* kForward = "MoveForward";
inline constexpr const char* kBack = "MoveBack";
inline constexpr const char* kLeft = "MoveLeft";
inline constexpr const char* kRight = "MoveRight";
inline constexpr const char* kMouseLook = "MouseLook";
}  // namespace action

class KeyBindings {
public:
    static constexpr const char* kFileName = "keys.json";

    struct Binding {
        std::string action;            // a touch-layer button name or one of action::
        std::string term;              // what the controls panel calls it
        Key key;
        std::optional<PadButton> pad;  // walking and mouse look have none
    };

    // The run's map, read from the data folder on first use.
    static KeyBindings& shared();

    const std::vector<Binding>& bindings() const { return bindings_; }
    std::optional<Key> keyOf(std::string_view action) const;
    std::optional<PadButton> padOf(std::string_view action) const;
    // The action a key or pad button presses ("" for none).
    std::string actionOf(Key k) const;
    std::string actionOf(PadButton b) const;

    // Binds and saves; a key or button another action had goes to that action in exchange, so
    // every action keeps one.
    void bind(std::string_view action, Key k);
    void bind(std::string_view action, PadButton b);
    // Back to the shipped map, saved.
    void reset();
    // Reads the data folder's map again (a missing or damaged file gives the shipped map, logged
    // when damaged).
    void reload();

    // Changes with every bind, reset and reload: shown key names follow it.
    int revision() const { return revision_; }

    // The next key (or pad button) pressed binds `action` instead of acting; Esc cancels.
    void beginCapture(std::string_view action) { capture_ = std::string(action); }
    void cancelCapture() { capture_.clear(); }
    const std::string& capturing() const { return capture_; }

    // "E", "Space"; pad buttons by their Xbox letters ("X", "Start").
    static std::string name(Key k);
    static std::string name(PadButton b);
    static std::optional<Key> keyNamed(std::string_view name);
    static std::optional<PadButton> padNamed(std::string_view name);
    // What presses `action` on `device` ("E", "X"); empty on touch or for an unbound action.
    std::string nameFor(std::string_view action, InputDevice device) const;

private:
    KeyBindings();
    Binding* find(std::string_view action);
    const Binding* find(std::string_view action) const;
    void save() const;

    std::vector<Binding> bindings_;
    std::string capture_;
    int revision_ = 0;
};

}  // namespace qm
