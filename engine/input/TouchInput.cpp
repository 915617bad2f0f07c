/*
 * Collects raw input between frames and settles it once per frame into the values that the read
 * side returns. earlyUpdate pumps the sources, builds the touch list, sums the axes, runs the
 * controls and settles the buttons last. That order matters because controls read the finished
 * touch list and add to axes and buttons still being built. Backend writes also go to
 * engine_.recordInput, with pumping_ telling whether they were made during a source's pump.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"
#include "engine/input/TouchControl.h"

namespace qm {

float TouchInput::axis(std::string_view name) const {
    auto it = frameAxes_.find(name);
    return it == frameAxes_.end() ? 0.0f : it->second;
}
bool TouchInput::button(std::string_view name) const {
    auto it = frameButtons_.find(name);
    return it != frameButtons_.end() && it->second.held;
}
bool TouchInput::buttonDown(std::string_view name) const {
    auto it = frameButtons_.find(name);
    return it != frameButtons_.end() && it->second.down;
}
bool TouchInput::buttonUp(std::string_view name) const {
    auto it = frameButtons_.find(name);
    return it != frameButtons_.end() && it->second.up;
}

// Source names other than these two leave the last device as it was.
void TouchInput::noteSource(std::string_view source) {
    if (source == input::kKeyboardSource) lastDevice_ = InputDevice::KeyboardMouse;
    if (source == input::kPadSource) lastDevice_ = InputDevice::Gamepad;
}
void TouchInput::setLastDevice(InputDevice d) {
    if (d == lastDevice_) return;
    engine_.recordInput({.op = InputOp::LastDevice, .i = int(d)}, pumping_);
    lastDevice_ = d;
}

void TouchInput::holdAxis(std::string_view name, std::string_view source, float value) {
    auto& held = heldAxes_[std::string(name)];
    auto old = held.find(std::string(source));
    // Backends hold their keys again every frame: only a write that changes something is kept.
    const InputDevice before = lastDevice_;
    // A zero is no sign of use: a pad source writing 0 does not take the last device away from the
    // keyboard. A non-zero write that changes the device is recorded below even if the axis value
    // is the same.
    if (value != 0) noteSource(source);
    if (old == held.end() || old->second != value || lastDevice_ != before)
        engine_.recordInput({.op = InputOp::HoldAxis, .name = std::string(name), .source = std::string(source),
                             .a = value},
                            pumping_);
    held[std::string(source)] = value;
}
void TouchInput::addAxisDelta(std::string_view name, float delta) {
    if (delta == 0) return;
    engine_.recordInput({.op = InputOp::AxisDelta, .name = std::string(name), .a = delta}, pumping_);
    deltas_[std::string(name)] += delta;
}
void TouchInput::holdButton(std::string_view name, std::string_view source, bool down) {
    auto& held = heldButtons_[std::string(name)];
    auto old = held.find(std::string(source));
    // A repeated down is recorded because it sets pressedSince_ again; a repeated up changes
    // nothing and is left out. The test needs the old value, so it runs before `held` is written.
    if (down || old == held.end() || old->second)
        engine_.recordInput({.op = InputOp::HoldButton, .name = std::string(name), .source = std::string(source),
                             .i = down ? 1 : 0},
                            pumping_);
    if (down) noteSource(source);
    held[std::string(source)] = down;
    if (down) pressedSince_[std::string(name)] = true;
}

void TouchInput::touchBegan(int finger, glm::vec2 p) {
    engine_.recordInput({.op = InputOp::TouchBegan, .a = p.x, .b = p.y, .i = finger}, pumping_);
    if (finger != input::kMouseFinger) touchscreenUsed_ = true;
    lastDevice_ = finger == input::kMouseFinger ? InputDevice::KeyboardMouse : InputDevice::Touch;
    for (Finger& f : fingers_)
        if (f.id == finger && !f.ended) {
            f.pos = p;  // a repeated "down" for a finger already down is a move
            return;
        }
    // A lifted finger that is still listed does not match above, so the same id can land again as
    // a new entry before the old one is removed.
    fingers_.push_back({finger, p, p});
}
void TouchInput::touchMoved(int finger, glm::vec2 p) {
    // Unchanged positions, unknown ids and lifted fingers are dropped here without being recorded.
    for (Finger& f : fingers_)
        if (f.id == finger && !f.ended && f.pos != p) {
            engine_.recordInput({.op = InputOp::TouchMoved, .a = p.x, .b = p.y, .i = finger}, pumping_);
            f.pos = p;
        }
}
void TouchInput::touchEnded(int finger, glm::vec2 p) {
    engine_.recordInput({.op = InputOp::TouchEnded, .a = p.x, .b = p.y, .i = finger}, pumping_);
    for (Finger& f : fingers_)
        if (f.id == finger && !f.ended) {
            f.pos = p;
            f.ended = true;
        }
}

void TouchInput::releaseAll() {
    engine_.recordInput({.op = InputOp::ReleaseAll}, pumping_);
    for (auto& [name, sources] : heldAxes_)
        for (auto& [src, v] : sources) v = 0;
    for (auto& [name, sources] : heldButtons_)
        for (auto& [src, v] : sources) v = false;
    // Fingers are marked, not erased, so that earlyUpdate can still report their Ended phase to
    // the controls.
    for (Finger& f : fingers_) f.ended = true;
}

// The list holds plain pointers and owns nothing, so a source must be removed before it is
// destroyed. Adding one twice has no effect.
void TouchInput::addSource(InputSource& s) {
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}
void TouchInput::removeSource(InputSource& s) {
    std::erase(sources_, &s);
}
void TouchInput::addControl(TouchControl& c) {
    if (std::find(controls_.begin(), controls_.end(), &c) == controls_.end()) controls_.push_back(&c);
}
void TouchInput::removeControl(TouchControl& c) {
    std::erase(controls_, &c);
}

bool TouchInput::hasJoystick() const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [](TouchControl* c) { return dynamic_cast<TouchJoystick*>(c) != nullptr; });
}
bool TouchInput::hasLookPad() const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [](TouchControl* c) { return dynamic_cast<TouchLookPad*>(c) != nullptr; });
}

void TouchInput::earlyUpdate(float) {
    float realDt = engine_.time().unscaledDeltaTime;
    // Looping over a copy keeps the iteration valid when a source adds or removes sources during
    // its pump.
    auto sources = sources_;
    pumping_ = true;
    for (InputSource* s : sources) s->pump(*this, realDt);
    pumping_ = false;

    // Fingers: a finger that lands and lifts between two frames still shows one Began frame,
    // then its Ended frame.
    std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.reported;
        // Began is tested first. A finger that has already lifted keeps `ended` set, so it reports
        // Ended on the next frame, is marked gone there and is erased on the frame after.
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = glm::vec2(0);
            f.began = false;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
            f.gone = true;
        } else {
            t.phase = t.deltaPosition != glm::vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.reported = f.pos;
        touches_.push_back(t);
    }

    // Axes: held contributions (clamped), then one-frame deltas, then the controls.
    frameAxes_.clear();
    for (auto& [name, sources] : heldAxes_) {
        float sum = 0;
        for (auto& [src, v] : sources) sum += v;
        frameAxes_[name] = std::clamp(sum, -1.0f, 1.0f);
    }
    // Deltas are added after the clamp, so an axis fed by them can pass 1: writes of 3 and 4
    // between two frames give 7.
    for (auto& [name, d] : deltas_) frameAxes_[name] += d;
    deltas_.clear();

    controlButtons_.clear();
    // A copy again, since enabling or disabling a control inside process() changes controls_.
    auto controls = controls_;
    for (TouchControl* c : controls) c->process(*this, touches_);
    // Controls add on top of held input, so the movement axes are limited a second time: a key at
    // 1 plus a stick at 0.5 comes back to 1.
    for (auto& [name, v] : frameAxes_)
        if (name == input::kHorizontal || name == input::kVertical) v = std::clamp(v, -1.0f, 1.0f);

    // Buttons: held by any source or control; a press since the last frame counts as down
    // even if it was released again before this frame.
    std::map<std::string, Button, std::less<>> next;
    auto settle = [&](const std::string& name, bool held) {
        Button& b = next[name];
        b.held = b.held || held;
    };
    for (auto& [name, sources] : heldButtons_) {
        bool held = false;
        for (auto& [src, v] : sources) held = held || v;
        settle(name, held);
    }
    for (const std::string& name : controlButtons_) settle(name, true);
    for (auto& [name, b] : next) {
        // frameButtons_ still holds the previous frame here, which is why it is replaced at the
        // very end.
        bool was = button(name);
        bool pressed = pressedSince_.contains(name);
        // A press and release between two frames gives held false with down and up both true; on
        // the next frame all three are false. A button that was held in the previous frame gets no
        // new down.
        b.down = (b.held && !was) || (pressed && !was);
        b.up = (!b.held && was) || (pressed && !b.held && !was);
    }
    // A name held just by a control drops out of `next` once the control lets go, so its up is
    // added here. The entry then disappears on the following frame.
    for (auto& [name, b] : frameButtons_)
        if (!next.contains(name) && b.held) next[name].up = true;
    pressedSince_.clear();
    frameButtons_ = std::move(next);
}

}  // namespace qm
