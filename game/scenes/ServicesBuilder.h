#pragma once
// The services of the gameplay scene: the analytics consent prompt on a canvas of its own above
// everything, the reminder notifications and the rate-us prompt, on the scene's managers object.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

struct ServicesBuilder {
    static void Build(Scene& scene, GameObject& managers);
};

}  // namespace qm
