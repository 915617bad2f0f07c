#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace qm {

glm::mat4 viewMatrixFor(glm::vec3 eye, glm::quat rot) {
    glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0), fwd = rot * glm::vec3(0, 0, 1);
    // Rows: right, up, -forward; the sign flip on forward turns our left-handed world into GL's
    // right-handed eye space.
    glm::mat4 v(1);
    v[0][0] = right.x, v[1][0] = right.y, v[2][0] = right.z;
    v[0][1] = up.x, v[1][1] = up.y, v[2][1] = up.z;
    v[0][2] = -fwd.x, v[1][2] = -fwd.y, v[2][2] = -fwd.z;
    v[3][0] = -glm::dot(right, eye);
    v[3][1] = -glm::dot(up, eye);
    v[3][2] = glm::dot(fwd, eye);
    return v;
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    auto* rs = Engine::current().findService<RenderSystem>();
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->all<Camera>()) {
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    return viewMatrixFor(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray screenPointToRayFrom(glm::vec3 position, glm::quat rotation, float fieldOfView, glm::vec2 pixel,
                         glm::ivec2 screen) {
    glm::vec2 s = glm::vec2(glm::max(screen, glm::ivec2(1)));
    glm::vec2 ndc = pixel / s * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 local(ndc.x * tanHalf * (s.x / s.y), ndc.y * tanHalf, 1.0f);
    return {position, glm::normalize(rotation * local)};
}

Ray Camera::screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const {
    return screenPointToRayFrom(transform().position(), transform().rotation(), fieldOfView, pixel, screen);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::ivec2 screen) const {
    glm::vec2 s = glm::vec2(glm::max(screen, glm::ivec2(1)));
    glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    if (std::abs(local.z) < 1e-6f) return {s * 0.5f, 0};
    glm::vec2 ndc(local.x / (local.z * tanHalf * (s.x / s.y)), local.y / (local.z * tanHalf));
    return {(ndc * 0.5f + 0.5f) * s, local.z};
}

void Camera::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void Camera::onDisable() {
    if (auto* rs = engine().findService<RenderSystem>()) rs->remove(this);
}

}  // namespace qm
