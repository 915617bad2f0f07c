#pragma once
// Translates SDL events into the desktop backend's neutral calls. The window's main loop hands
// every event here; the touch layer itself never sees SDL.
#include <glm/glm.hpp>

union SDL_Event;

namespace qm {

class DesktopInput;

class SdlInputAdapter {
public:
    explicit SdlInputAdapter(DesktopInput& desktop) : desktop_(desktop) {}
    ~SdlInputAdapter();
    SdlInputAdapter(const SdlInputAdapter&) = delete;
    SdlInputAdapter& operator=(const SdlInputAdapter&) = delete;

    // windowSize in drawable pixels (SDL's y runs down; the touch layer's runs up; mouse
    // positions come in window points and are scaled). True when used.
    bool handle(const SDL_Event& e, glm::vec2 windowSize);

    // Starts SDL's game-controller subsystem; pads already plugged in then arrive as events.
    bool openControllers();
    // Applies the desktop backend's cursor state to SDL (hidden, relative motion) when it has
    // changed; a right-drag puts the cursor back where the drag began. Call once per frame.
    void sync();

private:
    DesktopInput& desktop_;
    void* pad_ = nullptr;  // SDL_GameController*
    bool controllers_ = false;
    bool relative_ = false;
    bool dragReturn_ = false;  // relative mode came from a right-drag: warp back at its end
    int dragX_ = 0, dragY_ = 0;
};

}  // namespace qm
