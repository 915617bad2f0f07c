/*
 * Computes the eye pose on each call from the object's transform and aim target, and joins or
 * leaves the render system as it is enabled or disabled.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace qm {

glm::vec3 VirtualCamera::eyePosition() const {
    return transform().position();
}

glm::quat VirtualCamera::eyeRotation() const {
    if (GameObject* target = lookAt.get()) {
        glm::vec3 d = target->transform().position() - eyePosition();
        // A target at the eye gives no direction to normalise, so the object's own rotation
        // stands.
        if (glm::length(d) > 1e-5f) {
            glm::vec3 up(0, 1, 0);
            // Within about 0.8 degrees of vertical, up and the view direction are nearly parallel
            // and their cross product degenerates.
            if (std::abs(glm::dot(glm::normalize(d), up)) > 0.9999f) up = {0, 0, 1};
            return glm::quatLookAtLH(glm::normalize(d), up);
        }
    }
    return transform().rotation();
}

void VirtualCamera::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void VirtualCamera::onDisable() {
    if (auto* rs = engine().findService<RenderSystem>()) rs->remove(this);
}

}  // namespace qm
