/*
 * Translates SDL events into UiSystem calls with positions in drawable pixels, and hands back the
 * answer of the call. The mouse is pointer 0 and fingers get ids from 1 upwards, so the two never
 * collide. Key presses are taken only while the UI wants the keyboard, and event types not handled
 * here return false so that the game can use them.
 */
#include "engine/ui/SdlUiInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/UiSystem.h"

namespace qm::ui {
namespace {

// SDL reports mouse positions in window points; the UI works in drawable pixels.
glm::vec2 toPixels(Uint32 windowId, int x, int y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // When the window cannot be found, or reports an empty size, the position passes through
    // unscaled; this also keeps the division below from dividing by zero.
    if (!w) return {float(x), float(y)};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    if (ww <= 0 || wh <= 0) return {float(x), float(y)};
    // On a window 800 points wide with 1600 pixels, x = 100 becomes 200.
    return {float(x) * float(pw) / float(ww), float(y) * float(ph) / float(wh)};
}

glm::vec2 fingerPixels(float nx, float ny) {
    // SDL gives finger positions as fractions of the window, so they are multiplied by the screen
    // size and need no conversion from points.
    const Screen& s = Engine::current().service<Screen>();
    return {nx * float(s.width()), ny * float(s.height())};
}

int fingerPointer(SDL_FingerID id) {
    // SDL finger ids are 64-bit. Keeping the low 30 bits makes the result fit an int, and adding 1
    // leaves 0 to the mouse.
    return 1 + int(id & 0x3fffffff);
}

}  // namespace

bool feedSdlEvent(UiSystem& ui, const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A touch also arrives as a finger event, so accepting its mouse copy would press
            // twice. Buttons other than the left one are left to the game.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            return ui.pointerDown(toPixels(e.button.windowID, e.button.x, e.button.y), 0);
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            return ui.pointerUp(toPixels(e.button.windowID, e.button.x, e.button.y), 0);
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            return ui.pointerMove(toPixels(e.motion.windowID, e.motion.x, e.motion.y), 0);
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The pointer position is asked for separately, as only the amount, direction and
            // window are read from the wheel event.
            SDL_GetMouseState(&x, &y);
            // preciseY carries fractions of a notch from smooth devices; the whole-number field is
            // used when it is zero.
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            // With a flipped ("natural") direction SDL reports the opposite sign. Negating it
            // keeps positive as "away from the user", which ScrollView::scroll relies on.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            return ui.wheel(toPixels(e.wheel.windowID, x, y), notches);
        }
        case SDL_FINGERDOWN:
            return ui.pointerDown(fingerPixels(e.tfinger.x, e.tfinger.y), fingerPointer(e.tfinger.fingerId));
        case SDL_FINGERMOTION:
            return ui.pointerMove(fingerPixels(e.tfinger.x, e.tfinger.y), fingerPointer(e.tfinger.fingerId));
        case SDL_FINGERUP:
            return ui.pointerUp(fingerPixels(e.tfinger.x, e.tfinger.y), fingerPointer(e.tfinger.fingerId));
        case SDL_TEXTINPUT:
            return ui.textInput(e.text.text);
        case SDL_KEYDOWN: {
            // This check comes first so that game shortcuts keep working while no field is being
            // edited.
            if (!ui.wantsKeyboard()) return false;
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    return ui.keyDown(UiKey::Backspace);
                case SDLK_DELETE:
                    return ui.keyDown(UiKey::Delete);
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    return ui.keyDown(UiKey::Enter);
                case SDLK_ESCAPE:
                    return ui.keyDown(UiKey::Escape);
                case SDLK_LEFT:
                    return ui.keyDown(UiKey::Left);
                case SDLK_RIGHT:
                    return ui.keyDown(UiKey::Right);
                case SDLK_HOME:
                    return ui.keyDown(UiKey::Home);
                case SDLK_END:
                    return ui.keyDown(UiKey::End);
                default:
                    return true;  // typing keys belong to the field, not to the game's shortcuts
            }
        }
        default:
            return false;
    }
}

}  // namespace qm::ui
