#include "engine/render/SceneBackdrop.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace qm {

void SceneBackdrop::onEnable() {
    engine().service<RenderSystem>().settings().holdBackdrop(true);
}

void SceneBackdrop::onDisable() {
    // At the engine's end the render service may be gone already.
    if (RenderSystem* r = engine().findService<RenderSystem>()) r->settings().holdBackdrop(false);
}

}  // namespace qm
