#pragma once
// Real mouse events for the windowed tests: pushed into SDL's queue, so they take the same way
// through the window's event pump as a player's clicks.
#include <SDL.h>

#include <glm/vec2.hpp>

#include "engine/window/Window.h"

inline void pushMouseButton(qm::Window& window, int button, bool down, glm::vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window.sdlWindow());
    e.button.button = Uint8(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(at.x), e.button.y = int(at.y);
    SDL_PushEvent(&e);
}

// A left click at `at` (window points, origin top-left): press and release.
inline void pushClick(qm::Window& window, glm::vec2 at) {
    pushMouseButton(window, SDL_BUTTON_LEFT, true, at);
    pushMouseButton(window, SDL_BUTTON_LEFT, false, at);
}
