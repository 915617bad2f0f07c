#pragma once
// Routes each window event to its one taker, so a click on a HUD button never also lands in the
// world and a look drag never stalls over a HUD panel:
//   - a left press or finger that lands on the UI model (buttons, sliders, fields, panels) belongs
//     to the UI until it lifts, moves included; any other press belongs to the touch layer
//     (taps on the world, the on-screen joystick and look pad), moves and release included;
//   - the right button, mouse look and keys go to the touch layer (keys to a text field while
//     one is being edited); the wheel and typed text go to the UI;
//   - while mouse look has the pointer, the mouse sits on the crosshair: its presses land at the
//     centre of the window, as the crosshair shows.
#include <set>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace qm {
class DesktopInput;
class SdlInputAdapter;
namespace ui {
class UiSystem;
}
}  // namespace qm

class WindowInput {
public:
    WindowInput(qm::ui::UiSystem& ui, qm::DesktopInput& desktop, qm::SdlInputAdapter& sdl)
        : ui_(ui), desktop_(desktop), sdl_(sdl) {}

    // drawableSize: the window's size in pixels.
    void handle(const SDL_Event& event, glm::vec2 drawableSize);

private:
    qm::ui::UiSystem& ui_;
    qm::DesktopInput& desktop_;
    qm::SdlInputAdapter& sdl_;
    bool uiMouse_ = false;              // the UI took the left press now held
    std::set<SDL_FingerID> uiFingers_;  // fingers the UI took
};
