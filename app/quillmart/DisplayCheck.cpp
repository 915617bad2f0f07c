/*
 * Builds the message shown when no display is found, reading the environment only through the
 * function passed in, so a caller can supply its own values.
 */
#include "app/quillmart/DisplayCheck.h"

namespace {
// A variable set to an empty string counts as unset, so an empty DISPLAY alone still gives the
// message.
bool isSet(const std::function<const char*(const char*)>& env, const char* name) {
    const char* v = env(name);
    return v != nullptr && v[0] != '\0';
}
}  // namespace

std::string noDisplayMessage(const std::function<const char*(const char*)>& env) {
    // An explicit driver (offscreen, x11, wayland, kmsdrm ...) is the player's own choice.
    if (isSet(env, "SDL_VIDEODRIVER") || isSet(env, "DISPLAY") || isSet(env, "WAYLAND_DISPLAY")) return {};
    return "quillmart: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "To play without a display, run headless:   quillmart --headless --seconds 60 --report\n"
           "or draw into an invisible window:          SDL_VIDEODRIVER=offscreen quillmart --screenshot "
           "shot.png\n";
}
