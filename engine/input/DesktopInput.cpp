/*
 * Turns keyboard, mouse, finger and pad events into calls on the touch layer. Buttons, fingers and
 * the mouse position are passed on as events arrive, while walking keys, stick values and mouse
 * turns are stored until pump() hands them over once a frame. While the shared key map is
 * capturing, key() and padButton() send the next press to it instead. The TouchInput is held by
 * reference and must outlive this object, which deregisters itself on destruction.
 */
#include "engine/input/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/input/TouchInput.h"

namespace qm {

using namespace input;

DesktopInput::DesktopInput(TouchInput& in) : input_(in) {
    in.addSource(*this);
    in.setLastDevice(InputDevice::KeyboardMouse);
}

DesktopInput::~DesktopInput() {
    input_.removeSource(*this);
}

void DesktopInput::key(Key k, bool down) {
    KeyBindings& map = KeyBindings::shared();
    if (!map.capturing().empty()) {
        // The controls panel waits for a key: this one is the answer (Esc gives up).
        if (!down) return;
        if (k != Key::Escape) {
            input_.engine().recordInput({.op = InputOp::BindKey, .name = map.capturing(), .i = int(k)});
            map.bind(map.capturing(), k);
        }
        // Comes after bind(), because bind() is given the capture's own string and cancelCapture()
        // empties it.
        input_.engine().recordInput({.op = InputOp::CancelCapture});
        map.cancelCapture();
        return;
    }
    keys_[k] = down;  // walking reads the held keys in pump()
    std::string act = map.actionOf(k);
    // If Pause has been moved to P, no binding holds Escape, the lookup gives an empty name and
    // Escape still becomes Pause here.
    if (act.empty() && k == Key::Escape) act = kPause;  // Esc pauses too, whatever has its key
    if (act.empty() || act == action::kForward || act == action::kBack || act == action::kLeft ||
        act == action::kRight)
        return;
    if (act == action::kMouseLook) {
        if (down) mouseLook_ = !mouseLook_;
        return;
    }
    input_.holdButton(act, kKeyboardSource, down);
    if (act == kPause && down) mouseLook_ = false;  // the pause panel wants a cursor
}

void DesktopInput::mouseMotion(glm::vec2 position, glm::vec2 delta) {
    input_.touchMoved(kMouseFinger, position);
    // At the default 0.1 degrees per pixel, a 50 pixel move adds 5 degrees. Moves add up, since
    // several can arrive in one frame.
    if (rightHeld_ || pointerCaptured()) mouseLookDegrees_ += delta * mouseDegreesPerPixel;
}

void DesktopInput::mouseButton(int button, bool down, glm::vec2 position) {
    if (button == 3) rightHeld_ = down;
    if (button != 1) return;
    if (down) {
        input_.touchBegan(kMouseFinger, position);
    } else {
        input_.touchEnded(kMouseFinger, position);
    }
}

void DesktopInput::finger(int id, int phase, glm::vec2 position) {
    if (phase == 0) input_.touchBegan(id, position);
    if (phase == 1) input_.touchMoved(id, position);
    if (phase == 2) input_.touchEnded(id, position);
}

void DesktopInput::padAxis(PadAxis a, float value) {
    axes_[a] = value;
}

void DesktopInput::padButton(PadButton b, bool down) {
    KeyBindings& map = KeyBindings::shared();
    if (!map.capturing().empty()) {
        if (!down) return;
        if (b != PadButton::Start) {
            input_.engine().recordInput({.op = InputOp::BindPad, .name = map.capturing(), .i = int(b)});
            map.bind(map.capturing(), b);
        }
        input_.engine().recordInput({.op = InputOp::CancelCapture});
        map.cancelCapture();
        return;
    }
    const std::string act = map.actionOf(b);
    if (!act.empty()) input_.holdButton(act, kPadSource, down);
}

void DesktopInput::focusLost() {
    // The releases may go to another window, so held state is dropped here rather than waited for.
    keys_.clear();
    axes_.clear();
    rightHeld_ = false;
    mouseLook_ = false;
    mouseLookDegrees_ = glm::vec2(0);
    input_.releaseAll();
}

void DesktopInput::pump(TouchInput& in, float realDt) {
    const bool move = !followOnScreenControls || in.hasJoystick();
    // Kept in a member because pointerCaptured() asks for it between frames.
    lookAvailable_ = !followOnScreenControls || (in.hasLookPad() && !in.panelOpen);
    auto k = [&](Key key) { return move && keys_[key] ? 1.0f : 0.0f; };
    auto dead = [&](float v) { return !move || std::abs(v) < padDeadZone ? 0.0f : v; };
    const KeyBindings& map = KeyBindings::shared();
    // Takes the larger of the bound key and the arrow, so holding both still walks at 1, not 2.
    // Opposite directions cancel to 0 in the subtraction below.
    auto held = [&](const char* walk, Key arrow) {
        return std::max(k(map.keyOf(walk).value_or(arrow)), k(arrow));
    };
    in.holdAxis(kHorizontal, kKeyboardSource, held(action::kRight, Key::Right) - held(action::kLeft, Key::Left));
    in.holdAxis(kVertical, kKeyboardSource, held(action::kForward, Key::Up) - held(action::kBack, Key::Down));
    in.holdAxis(kHorizontal, kPadSource, dead(axes_[PadAxis::LeftX]));
    in.holdAxis(kVertical, kPadSource, dead(axes_[PadAxis::LeftY]));
    glm::vec2 look = mouseLookDegrees_;
    // Cleared before the early return, so motion made while the look is unavailable is dropped and
    // does not swing the view later.
    mouseLookDegrees_ = glm::vec2(0);
    if (!lookAvailable_) return;
    auto stick = [&](float v) { return std::abs(v) < padDeadZone ? 0.0f : v; };
    // Only the stick is a rate and needs the frame time: half deflection for 0.02 s at 180 degrees
    // per second turns 1.8 degrees.
    look += glm::vec2(stick(axes_[PadAxis::RightX]), stick(axes_[PadAxis::RightY])) *
            padLookDegreesPerSecond * realDt;
    in.addAxisDelta(kLookX, look.x);
    in.addAxisDelta(kLookY, look.y);
}

}  // namespace qm
