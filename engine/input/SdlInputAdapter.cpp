/*
 * Translates SDL events into the neutral calls of DesktopInput and keeps SDL's pointer mode in
 * step with what that object asks for. handle() converts positions to drawable pixels with the
 * origin at the bottom left, and reports whether it used the event. sync() compares the wanted
 * pointer mode with the last one requested and acts only on a change. One game controller at most
 * is open at a time, and it is closed when unplugged or on destruction.
 */
#include "engine/input/SdlInputAdapter.h"

#include <SDL.h>

#include "engine/input/DesktopInput.h"

namespace qm {
namespace {

bool keyOf(SDL_Scancode s, Key& out) {
    // Letters and digits by their place on the keyboard (scancodes), so a layout does not move them.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
        // Letters run without gaps in both SDL's scancodes and Key, so the offset carries over: D
        // is 3 after A in each.
        out = Key(int(Key::A) + (s - SDL_SCANCODE_A));
        return true;
    }
    // SDL places 0 after 9 while Key places it before 1, so 0 cannot share this offset and sits in
    // the table below.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
        out = Key(int(Key::Num1) + (s - SDL_SCANCODE_1));
        return true;
    }
    struct Pair {
        SDL_Scancode code;
        Key key;
    };
    static constexpr Pair kOthers[] = {
        {SDL_SCANCODE_0, Key::Num0},         {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},      {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},    {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LCTRL, Key::LeftCtrl}, {SDL_SCANCODE_RCTRL, Key::RightCtrl},
        {SDL_SCANCODE_LALT, Key::LeftAlt},   {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_ESCAPE, Key::Escape},  {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    };
    for (const Pair& p : kOthers)
        if (p.code == s) {
            out = p.key;
            return true;
        }
    // The output is left unset here, so callers must test the result before reading the key.
    return false;
}

float stick(Sint16 v) {
    // The 16-bit range is lopsided, so each side has its own divisor: -32768 gives exactly -1 and
    // 32767 exactly 1.
    return v < 0 ? float(v) / 32768.0f : float(v) / 32767.0f;
}

// Drawable pixels per window point (above 1 on high-density displays).
glm::vec2 pixelsPerPoint(Uint32 windowId, glm::vec2 drawable) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    // An unknown window or one without a size falls back to a scale of 1, which also avoids
    // dividing by zero. A drawable of 2560 x 1440 in a 1280 x 720 window gives 2.
    if (ww <= 0 || wh <= 0) return glm::vec2(1);
    return drawable / glm::vec2(float(ww), float(wh));
}

}  // namespace

SdlInputAdapter::~SdlInputAdapter() {
    // The pad is closed before the subsystem it belongs to is shut down.
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

bool SdlInputAdapter::openControllers() {
    // SDL counts subsystem starts, so this starts it only once, to match the single quit in the
    // destructor. After a failure the flag stays false and the next call tries again.
    if (!controllers_) controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return controllers_;
}

void SdlInputAdapter::sync() {
    bool want = desktop_.relativeMouse();
    if (want == relative_) return;
    // Stored before SDL is asked and regardless of its answer, so a driver that refuses is not
    // asked again on each call.
    relative_ = want;
    if (want) {
        // Tells the two ways in apart: a right-button drag puts the cursor back where it began,
        // mouse look does not. The position has to be read before relative mode hides the pointer.
        dragReturn_ = !desktop_.pointerCaptured();
        if (dragReturn_) SDL_GetMouseState(&dragX_, &dragY_);
    }
    // Drivers without a pointer (offscreen) refuse; the look itself does not depend on it.
    SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
    if (!want && dragReturn_) {
        // The warp follows the switch back to normal mode; a null window means the one that has
        // the mouse focus.
        SDL_WarpMouseInWindow(nullptr, dragX_, dragY_);
    } else if (!want) {
        // Leaving mouse look: the cursor reappears on the crosshair.
        if (SDL_Window* w = SDL_GetMouseFocus()) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            // Warping works in window points, not drawable pixels, so the window size is used:
            // 640, 360 for a 1280 x 720 window.
            SDL_WarpMouseInWindow(w, ww / 2, wh / 2);
        }
    }
}

bool SdlInputAdapter::handle(const SDL_Event& e, glm::vec2 size) {
    // SDL counts y downwards, the touch layer upwards: in a height of 720, y 100 becomes 620.
    auto flip = [&](float x, float y) { return glm::vec2(x, size.y - y); };
    auto mouse = [&](Uint32 windowId, int x, int y) {
        // Scaled to pixels before flipping, because the height used in the flip is in pixels.
        glm::vec2 p = glm::vec2(float(x), float(y)) * pixelsPerPoint(windowId, size);
        return flip(p.x, p.y);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            // Auto-repeat is dropped, as each repeat would count as a new press and flip mouse
            // look on and off while its key is held.
            if (e.key.repeat || !keyOf(e.key.keysym.scancode, k)) return false;
            desktop_.key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            // The look turns by points moved, so a high-density display does not turn faster.
            desktop_.mouseMotion(mouse(e.motion.windowID, e.motion.x, e.motion.y),
                                 {float(e.motion.xrel), -float(e.motion.yrel)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            // SDL numbers the left button 1 and the right 3, which is what mouseButton() expects,
            // so the number passes unchanged.
            desktop_.mouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                 mouse(e.button.windowID, e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Phases are 0 down, 1 move, 2 up. The mask on the finger id below keeps 31 bits, so
            // the id is never negative and cannot collide with the mouse's finger, -1.
            int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
            // Finger coordinates are fractions of the window.
            desktop_.finger(int(e.tfinger.fingerId & 0x7fffffff), phase,
                            flip(e.tfinger.x * size.x, e.tfinger.y * size.y));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event carries a device index, which is what opening needs. While a pad is
            // open, further ones are ignored.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto* pad = static_cast<SDL_GameController*>(pad_);
            // On removal the event carries an instance id instead, so it is compared with the open
            // pad's own id; another pad leaving changes nothing.
            if (!pad || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which)
                return false;
            SDL_GameControllerClose(pad);
            pad_ = nullptr;
            // A pulled pad must not leave the player walking or a button held.
            for (PadAxis a : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY})
                desktop_.padAxis(a, 0);
            for (PadButton b : {PadButton::South, PadButton::East, PadButton::West, PadButton::North,
                                PadButton::Start, PadButton::LeftStick})
                desktop_.padButton(b, false);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = stick(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    desktop_.padAxis(PadAxis::LeftX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y is positive downwards, while PadAxis has +Y up, hence the sign
                    // change here and for the right stick.
                    desktop_.padAxis(PadAxis::LeftY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    desktop_.padAxis(PadAxis::RightX, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    desktop_.padAxis(PadAxis::RightY, -v);
                    break;
                default:
                    // Other axes, such as the triggers, are reported as unused.
                    return false;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Buttons are passed on by position, so A is South and X is West; the key map decides
            // what they do.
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
                // Clears held keys, sticks and mouse look, so the next sync() also gives the
                // pointer back.
                desktop_.focusLost();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace qm
