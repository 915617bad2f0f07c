#pragma once
// What the player's hands give the engine, as the input layers take it (the touch layer's
// writes, the UI's pointer, wheel, text and keys, the key capture, focus and screen size; and the
// network's reachability, the one answer from outside the game the game asks for), and
// the tap a replay recorder listens on. Each write is stamped with where in the frame it came:
// between two frames (the window's events), while the touch layer pumps its backends, or after a
// number of the frame's dispatch points (component callbacks, routine resumes, service phases;
// see Engine::dispatchCount), so a replay can give it back at the very same place.
#include <cstdint>
#include <string>

namespace qm {

enum class InputOp : std::uint8_t {
    HoldAxis,       // name, source, a = value
    AxisDelta,      // name, a = delta
    HoldButton,     // name, source, i = down
    TouchBegan,     // i = finger, a, b = position
    TouchMoved,
    TouchEnded,
    ReleaseAll,
    LastDevice,     // i = InputDevice
    PointerDown,    // UI: i = pointer id, a, b = window pixels (top-left origin)
    PointerMove,
    PointerUp,
    Wheel,          // a, b = position, c = notches
    Text,           // name = UTF-8
    UiKey,          // i = UiKey
    BindKey,        // name = action, i = Key: the controls panel's capture answered
    BindPad,        // name = action, i = PadButton
    CancelCapture,
    Focus,          // i = 1: sent to the background, 0: back in front
    ScreenSize,     // a, b = pixels, c = dots per inch
    Reachability,   // i = the network's reachability as the game sees it from then on
    Count
};

struct InputEvent {
    InputOp op = InputOp::HoldAxis;
    std::string name = {}, source = {};
    float a = 0, b = 0, c = 0;
    int i = 0;
    bool operator==(const InputEvent&) const = default;
};

// Where in the run an input came, as the replay file keeps it: 0 between frames, 1 in the touch
// layer's pump, 2 + n after n counted dispatch points of the frame.
using InputSlot = long;
inline constexpr InputSlot kSlotBetween = 0, kSlotPump = 1, kSlotDispatch = 2;

class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void input(const InputEvent& event, InputSlot slot) = 0;
};

}  // namespace qm
