#pragma once
// Spins its object about the vertical axis at 100 degrees per second.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

class Rotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 100;

protected:
    void start() override;
    void update() override;

private:
    glm::vec3 angles_{0};
};

}  // namespace qm
