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
        case Key::L:
            button(kLedger);
            break;
        case Key::K:
            button(kAlbum);
            break;
        case Key::Escape:
            button(kPause);
            if (down) mouseLook_ = false;  // the pause panel wants a cursor
            break;
        case Key::Tab:
            if (down) mouseLook_ = !mouseLook_;
            break;
        default:
            break;
    }
}

void DesktopInput::mouseMotion(glm::vec2 position, glm::vec2 delta) {
    input_.touchMoved(kMouseFinger, position);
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
    mouseLook_ = false;
    mouseLookDegrees_ = glm::vec2(0);
    input_.releaseAll();
}

void DesktopInput::pump(TouchInput& in, float realDt) {
    const bool move = !followOnScreenControls || in.hasJoystick();
    lookAvailable_ = !followOnScreenControls || in.hasLookPad();
    auto k = [&](Key key) { return move && keys_[key] ? 1.0f : 0.0f; };
    auto dead = [&](float v) { return !move || std::abs(v) < padDeadZone ? 0.0f : v; };
    in.holdAxis(kHorizontal, "keyboard", k(Key::D) + k(Key::Right) - k(Key::A) - k(Key::Left));
    in.holdAxis(kVertical, "keyboard", k(Key::W) + k(Key::Up) - k(Key::S) - k(Key::Down));
    in.holdAxis(kHorizontal, "pad", dead(axes_[PadAxis::LeftX]));
    in.holdAxis(kVertical, "pad", dead(axes_[PadAxis::LeftY]));
    glm::vec2 look = mouseLookDegrees_;
    mouseLookDegrees_ = glm::vec2(0);
    if (!lookAvailable_) return;
    auto stick = [&](float v) { return std::abs(v) < padDeadZone ? 0.0f : v; };
    look += glm::vec2(stick(axes_[PadAxis::RightX]), stick(axes_[PadAxis::RightY])) *
            padLookDegreesPerSecond * realDt;
    in.addAxisDelta(kLookX, look.x);
    in.addAxisDelta(kLookY, look.y);
}

}  // namespace qm
