/*
 * Starting the component begins a timed wait that ends in the menu scene.
 */
#include "game/flow/Splash_.h"

#include "engine/core/Engine.h"
#include "game/flow/FlowScenes.h"

namespace qm {

void Splash_::start() {
    startRoutine(Wait());
}

Routine Splash_::Wait() {
    co_await wait(delay);
    engine().loadScene(kMainMenuSceneName);
}

}  // namespace qm
