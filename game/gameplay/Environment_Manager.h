#pragma once
// Brings the scenery around the shop (the street, the sky, the buildings across the road) in as a
// scene of its own, loaded next to the shop when the manager is created, before the shop's first
// frame; it goes whenever the shop's scene is replaced.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace qm {

class Environment_Manager : public Component {
public:
    static Environment_Manager* Instance();

    std::string sceneName = "Environment";

protected:
    void awake() override;
    void onDestroy() override;
};

// The environment scene's sky: the frame's sky material while the scene is loaded, and the one the
// presentation settings fade (`GameManager::skyboxMat`).
class EnvironmentSky : public Component {
public:
    MaterialPtr sky;

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace qm
