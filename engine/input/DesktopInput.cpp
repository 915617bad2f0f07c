#include "engine/input/DesktopInput.h"

#include <cmath>

#include "engine/input/InputNames.h"
#include "engine/input/TouchInput.h"

namespace qm {

using namespace input;

DesktopInput::DesktopInput(TouchInput& in) : input_(in) {
    in.addSource(*this);
}
DesktopInput::~DesktopInput() {
    input_.removeSource(*this);
}

void DesktopInput::key(Key k, bool down) {
    keys_[k] = down;
    auto button = [&](const char* name) { input_.holdButton(name, "keyboard", down); };
    switch (k) {
        case Key::Space:
            button(kJump);
            break;
        case Key::LeftShift:
            button(kSprint);
            break;
        case Key::E:
            button(kAction);
            break;
        case Key::F:
            button(kPickDrop);
            break;
        case Key::Q:
            button(kItemAction);
            break;
        case Key::Escape:
            button(kPause);
            break;
        default:
            break;
    }
}

void DesktopInput::mouseMotion(glm::vec2 position, glm::vec2 delta) {
    input_.touchMoved(kMouseFinger, position);
    if (rightHeld_ || lookWithoutButton) {
        input_.addAxisDelta(kLookX, delta.x * mouseDegreesPerPixel);
        input_.addAxisDelta(kLookY, delta.y * mouseDegreesPerPixel);
    }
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
    const char* name = nullptr;
    switch (b) {
        case PadButton::South:
            name = kJump;
            break;
        case PadButton::East:
            name = kItemAction;
            break;
        case PadButton::West:
            name = kAction;
            break;
        case PadButton::North:
            name = kPickDrop;
            break;
        case PadButton::Start:
            name = kPause;
            break;
        case PadButton::LeftStick:
            name = kSprint;
            break;
    }
    input_.holdButton(name, "pad", down);
}

void DesktopInput::focusLost() {
    keys_.clear();
    axes_.clear();
    rightHeld_ = false;
    input_.releaseAll();
}

void DesktopInput::pump(TouchInput& in, float realDt) {
    auto k = [&](Key key) { return keys_[key] ? 1.0f : 0.0f; };
    auto dead = [&](float v) { return std::abs(v) < padDeadZone ? 0.0f : v; };
    in.holdAxis(kHorizontal, "keyboard", k(Key::D) + k(Key::Right) - k(Key::A) - k(Key::Left));
    in.holdAxis(kVertical, "keyboard", k(Key::W) + k(Key::Up) - k(Key::S) - k(Key::Down));
    in.holdAxis(kHorizontal, "pad", dead(axes_[PadAxis::LeftX]));
    in.holdAxis(kVertical, "pad", dead(axes_[PadAxis::LeftY]));
    in.addAxisDelta(kLookX, dead(axes_[PadAxis::RightX]) * padLookDegreesPerSecond * realDt);
    in.addAxisDelta(kLookY, dead(axes_[PadAxis::RightY]) * padLookDegreesPerSecond * realDt);
}

}  // namespace qm
