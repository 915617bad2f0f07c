#include "engine/input/SdlInputAdapter.h"

#include <SDL.h>

#include "engine/input/DesktopInput.h"

namespace qm {
namespace {

bool keyOf(SDL_Scancode s, Key& out) {
    switch (s) {
        case SDL_SCANCODE_W:
            out = Key::W;
            return true;
        case SDL_SCANCODE_A:
            out = Key::A;
            return true;
        case SDL_SCANCODE_S:
            out = Key::S;
            return true;
        case SDL_SCANCODE_D:
            out = Key::D;
            return true;
        case SDL_SCANCODE_UP:
            out = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            out = Key::Down;
            return true;
        case SDL_SCANCODE_LEFT:
            out = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            out = Key::Right;
            return true;
        case SDL_SCANCODE_SPACE:
            out = Key::Space;
            return true;
        case SDL_SCANCODE_LSHIFT:
            out = Key::LeftShift;
            return true;
        case SDL_SCANCODE_E:
            out = Key::E;
            return true;
        case SDL_SCANCODE_F:
            out = Key::F;
            return true;
        case SDL_SCANCODE_Q:
            out = Key::Q;
            return true;
        case SDL_SCANCODE_ESCAPE:
            out = Key::Escape;
            return true;
        default:
            return false;
    }
}

float stick(Sint16 v) {
    return v < 0 ? float(v) / 32768.0f : float(v) / 32767.0f;
}

}  // namespace

SdlInputAdapter::~SdlInputAdapter() {
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
}

bool SdlInputAdapter::handle(const SDL_Event& e, glm::vec2 size) {
    auto flip = [&](float x, float y) { return glm::vec2(x, size.y - y); };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            if (e.key.repeat || !keyOf(e.key.keysym.scancode, k)) return false;
            desktop_.key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            desktop_.mouseMotion(flip(float(e.motion.x), float(e.motion.y)),
                                 {float(e.motion.xrel), -float(e.motion.yrel)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            desktop_.mouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                 flip(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
            // Finger coordinates are fractions of the window.
            desktop_.finger(int(e.tfinger.fingerId & 0x7fffffff), phase,
                            flip(e.tfinger.x * size.x, e.tfinger.y * size.y));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            float v = stick(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    desktop_.padAxis(PadAxis::LeftX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    desktop_.padAxis(PadAxis::LeftY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    desktop_.padAxis(PadAxis::RightX, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    desktop_.padAxis(PadAxis::RightY, -v);
                    break;
                default:
                    return false;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    desktop_.padButton(PadButton::South, down);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    desktop_.padButton(PadButton::East, down);
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    desktop_.padButton(PadButton::West, down);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    desktop_.padButton(PadButton::North, down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    desktop_.padButton(PadButton::Start, down);
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSTICK:
                    desktop_.padButton(PadButton::LeftStick, down);
                    break;
                default:
                    return false;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                desktop_.focusLost();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace qm
