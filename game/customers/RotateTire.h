#pragma once
// A wheel of the delivery vehicle: turns about its local axes while the vehicle is moving.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

class RotateTire : public Component {
public:
    glm::vec3 t{0};  // degrees per second per local axis
    float speed = 1;

protected:
    void update() override;
};

}  // namespace qm
