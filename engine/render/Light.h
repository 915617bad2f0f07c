#pragma once
// A light source. One directional light (the first enabled one) lights the scene and casts the
// shadows; point lights add local light, the nearest few to the camera (how many depends on the
// quality level).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Point;
    glm::vec3 color{1};
    float intensity = 1;
    float range = 6;  // metres; point lights fade to nothing at this distance
    // Directional light shines along its object's forward (+Z).

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
