#pragma once
// A camera: its object's transform is the eye (+Z forward, +Y up). The main camera is the
// enabled camera tagged "MainCamera" (else the first enabled one). Screen points are pixels
// from the bottom-left corner of the screen.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace qm {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 120;
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1};
    bool clearWithSky = true;             // draw the environment's sky material behind the scene
    bool allowDynamicResolution = false;  // render at the settings' dynamic buffer factors

    static Camera* main();

    // A right-handed GL view matrix (the eye looks down -Z) for our left-handed world.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    Ray screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const;
    // x, y in pixels from the bottom-left, z = distance along the view direction (< 0 behind).
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::ivec2 screen) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

// The ray through a screen pixel (from the bottom-left) of an eye at `position`, turned `rotation`.
Ray screenPointToRayFrom(glm::vec3 position, glm::quat rotation, float fieldOfView, glm::vec2 pixel,
                         glm::ivec2 screen);
// The view matrix of an eye pose (shared with the camera brain's blended poses).
glm::mat4 viewMatrixFor(glm::vec3 position, glm::quat rotation);

}  // namespace qm
