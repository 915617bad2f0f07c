/*
 * Builds an engine, sets its headless flag and registers the scenes and the data start-up hook,
 * then hands ownership to the caller.
 */
#include "app/quillmart/GameEngine.h"

#include "app/quillmart/DemoScene.h"
#include "app/quillmart/GameplayReport.h"
#include "engine/core/Engine.h"
#include "game/data/Resources_Loader.h"

std::unique_ptr<qm::Engine> makeGameEngine(bool headless) {
    auto e = std::make_unique<qm::Engine>();
    e->headless = headless;
    registerDemoScene(*e);
    registerGameScenes(*e);
    registerDataStartup(*e);  // "TillcardData": the data manager, before the first scene
    return e;
}
