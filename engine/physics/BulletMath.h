#pragma once
// Conversions between glm's vectors and quaternions and Bullet's, for the physics sources only.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qm::bullet {

inline btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat gl(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace qm::bullet
