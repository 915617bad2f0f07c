#pragma once
// A camera pose the camera brain can show: where its object is, looking along its forward (or
// at `lookAt`), with its own field of view. Enabling its object activates it; among the enabled
// ones the highest priority wins, ties going to the one activated last.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60;
    Ref<GameObject> lookAt;  // optional aim target

    glm::vec3 eyePosition() const;
    glm::quat eyeRotation() const;
    long activationStamp() const { return stamp_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;  // stamps the activation order
    long stamp_ = 0;
};

}  // namespace qm
