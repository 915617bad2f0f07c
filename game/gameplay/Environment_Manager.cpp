/*
 * Loads the scenery scene next to the shop and hands the sky to both the renderer and the gameplay
 * manager. The manager takes its instance slot on awake and the sky fills its two places there. On
 * destroy each clears only what is still its own, so a successor that has already moved in is left
 * alone.
 */
#include "game/gameplay/Environment_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/GameManager.h"

namespace qm {

Environment_Manager* Environment_Manager::Instance() {
    return InstanceSlot<Environment_Manager>::get();
}

void Environment_Manager::awake() {
    InstanceSlot<Environment_Manager>::set(this);
    // Once: a second manager (or one made again in the same shop) must not stack the scenery.
    for (Scene* s : engine().loadedScenes())
        if (s->name() == sceneName) return;
    engine().loadSceneAdditive(sceneName);
}

void Environment_Manager::onDestroy() {
    if (Instance() == this) InstanceSlot<Environment_Manager>::set(nullptr);
}

void EnvironmentSky::awake() {
    engine().service<RenderSystem>().environment().skybox = sky;
    if (GameManager* gm = GameManager::Instance()) gm->skyboxMat = sky;
}

void EnvironmentSky::onDestroy() {
    // Held by reference, so the null below reaches the renderer's own setting and not a copy.
    MaterialPtr& frameSky = engine().service<RenderSystem>().environment().skybox;
    if (frameSky == sky) frameSky = nullptr;
    if (GameManager* gm = GameManager::Instance(); gm && gm->skyboxMat == sky) gm->skyboxMat = nullptr;
}

}  // namespace qm
