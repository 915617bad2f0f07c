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

    // windowSize in pixels (SDL's y runs down; the touch layer's runs up). True when used.
    bool handle(const SDL_Event& e, glm::vec2 windowSize);

private:
    DesktopInput& desktop_;
    void* pad_ = nullptr;  // SDL_GameController*
};

}  // namespace qm
