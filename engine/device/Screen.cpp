/*
 * Keeps the screen's measures and settles which source wins: an orientation or safe area that was
 * set comes before one derived from the size. updateFromWindow brings in size and density from
 * SDL, and passes the size through setSize so the same checks apply.
 */
#include "engine/device/Screen.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace qm {

Screen::Screen(Engine& engine) : engine_(engine) {
}

ScreenOrientation Screen::orientation() const {
    if (orientationSet_) return orientation_;
    // 720 x 1280 is portrait and 1280 x 720 landscape; a square screen counts as landscape.
    return width_ < height_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool Screen::isPortrait() const {
    ScreenOrientation o = orientation();
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

ScreenArea Screen::safeArea() const {
    if (safeAreaSet_) return safeArea_;
    return {0, 0, float(width_), float(height_)};
}

void Screen::setSize(int width, int height) {
    // A size that is not positive is ignored and the last one stays, so width and height are above
    // zero throughout.
    if (width <= 0 || height <= 0) return;
    if (width != width_ || height != height_) safeAreaSet_ = false;
    width_ = width;
    height_ = height;
}

void Screen::updateFromWindow(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    setSize(w, h);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    // The old density stays when SDL can't name the display or its DPI.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
}

void Screen::keepAwake(bool on) {
    // Noted before the return below, so keptAwake gives the wish in headless runs too.
    keepAwake_ = on;
    if (engine_.headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace qm
