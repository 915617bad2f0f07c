/*
 * Gives each window event either to the UI or, through the SDL adapter, to the touch layer. A
 * press is offered to the UI first, and its answer is remembered for the left button and for each
 * finger. Moves and the release then follow that memory rather than the pointer's position, so a
 * drag stays with its owner wherever it goes.
 */
#include "app/quillmart/WindowInput.h"

#include "engine/input/DesktopInput.h"
#include "engine/input/SdlInputAdapter.h"
#include "engine/ui/SdlUiInput.h"

namespace {

// Changes only the absolute position; a motion event's relative movement, which a look needs,
// stays as it came. If SDL no longer knows the window, the position is left alone.
void toWindowCentre(Uint32 windowId, Sint32& x, Sint32& y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    x = ww / 2;
    y = wh / 2;
}

}  // namespace

void WindowInput::handle(const SDL_Event& in, glm::vec2 drawable) {
    SDL_Event e = in;
    const bool captured = desktop_.pointerCaptured();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
            if (uiMouse_) {
                qm::ui::feedSdlEvent(ui_, e);  // a slider or scroll drag; the view stays still
                return;
            }
            if (captured) toWindowCentre(e.motion.windowID, e.motion.x, e.motion.y);
            sdl_.handle(e, drawable);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Moved before the UI is asked, so a captured click is tested against the UI at the
            // crosshair too.
            if (captured) toWindowCentre(e.button.windowID, e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    uiMouse_ = qm::ui::feedSdlEvent(ui_, e);
                    if (uiMouse_) return;
                } else if (uiMouse_) {
                    // The UI gets the release even when the pointer has left the widget; otherwise
                    // the widget would stay held.
                    uiMouse_ = false;
                    qm::ui::feedSdlEvent(ui_, e);
                    return;
                }
            }
            sdl_.handle(e, drawable);
            return;
        }
        case SDL_FINGERDOWN:
            if (qm::ui::feedSdlEvent(ui_, e)) {
                uiFingers_.insert(e.tfinger.fingerId);
                return;
            }
            sdl_.handle(e, drawable);
            return;
        case SDL_FINGERMOTION:
            if (uiFingers_.contains(e.tfinger.fingerId)) {
                qm::ui::feedSdlEvent(ui_, e);
                return;
            }
            sdl_.handle(e, drawable);
            return;
        case SDL_FINGERUP:
            // erase returns how many entries it removed, so one call both ends the UI's hold and
            // tells whether it had this finger.
            if (uiFingers_.erase(e.tfinger.fingerId)) {
                qm::ui::feedSdlEvent(ui_, e);
                return;
            }
            sdl_.handle(e, drawable);
            return;
        case SDL_MOUSEWHEEL:
        case SDL_TEXTINPUT:
            qm::ui::feedSdlEvent(ui_, e);
            return;
        case SDL_KEYDOWN:
            if (qm::ui::feedSdlEvent(ui_, e)) return;  // a text field is being edited
            sdl_.handle(e, drawable);
            return;
        case SDL_WINDOWEVENT:
            // Presses held when the focus goes never see their release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                uiMouse_ = false;
                uiFingers_.clear();
            }
            sdl_.handle(e, drawable);
            return;
        default:
            sdl_.handle(e, drawable);  // key releases, game controllers
            return;
    }
}
