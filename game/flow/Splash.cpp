/*
 * A coroutine started with the component waits out the delay, then changes scene.
 */
#include "game/flow/Splash.h"

#include "engine/core/Engine.h"
#include "game/flow/FlowScenes.h"

namespace qm {

void Splash::start() {
    startRoutine(Wait());
}

Routine Splash::Wait() {
    co_await wait(delay);
    engine().loadScene(kMainMenuSceneName);
}

}  // namespace qm
