/*
 * Answers a vibration request with a counter, a log line and a rumble on the connected
 * controllers. vibrate and vibratePop differ only in strength and length and share rumble, which
 * drives both motors alike.
 */
#include "engine/device/Vibration.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qm {

void Vibration::initialize() {
    if (!initialized_) Log::info("device", "vibration ready (desktop: log and controller rumble)");
    initialized_ = true;
}

void Vibration::vibrate() {
    ++standard_;
    Log::info("device", "vibrate");
    // 0xC000 of at most 0xFFFF is about three quarters of full strength.
    rumble(0xC000, 400);
}

void Vibration::vibratePop() {
    ++pops_;
    Log::info("device", "vibrate (pop)");
    rumble(0x6000, 40);
}

void Vibration::rumble(unsigned short strength, unsigned int ms) {
    // SDL's controller subsystem is not started here; without it only the count and the log
    // remain.
    if (engine_.headless || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Opening an already open controller only adds a reference, released again below.
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            SDL_GameControllerRumble(c, strength, strength, ms);
            SDL_GameControllerClose(c);
        }
    }
}

}  // namespace qm
