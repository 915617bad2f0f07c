#pragma once
#include <glm/glm.hpp>

namespace qm {

class Collider;
class GameObject;
class Rigidbody;

// The nearest hit of a ray or sweep. `collider` is the first collider of the body that was hit
// (a body made of several colliders reports its first).
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};
    float distance = 0;  // metres from the origin (for sweeps: how far the shape travelled)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit body's rigidbody, if it has one
    GameObject* gameObject = nullptr;
};

}  // namespace qm
