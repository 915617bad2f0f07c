#pragma once
// The outline highlight of the object under the crosshair: switched on and off by enabling the
// component. It outlines every mesh renderer on its object and the object's children.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

class Outline : public Component {
public:
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    float width = 0.012f;  // metres the silhouette grows by

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
