#pragma once
// Before the window opens: without an X or Wayland display and without SDL_VIDEODRIVER, SDL
// would fall back to a window nobody sees and the game would run forever. We say so instead.
#include <functional>
#include <string>

// `env` reads one environment variable (null when unset). Empty when a window can be shown;
// otherwise the message to print before exiting with an error.
std::string noDisplayMessage(const std::function<const char*(const char*)>& env);
