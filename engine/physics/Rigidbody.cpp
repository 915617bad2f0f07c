#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {
namespace {
btRigidBody* asBody(void* p) {
    return static_cast<btRigidBody*>(p);
}
using bullet::gl;
}  // namespace

void Rigidbody::onEnable() {
    engine().service<PhysicsWorld>().markDirty(gameObject());
}
void Rigidbody::onDisable() {
    if (auto* w = engine().findService<PhysicsWorld>()) w->rebuildNow(gameObject());
}
void Rigidbody::changed() {
    if (!isActiveAndEnabled()) return;
    if (auto* w = engine().findService<PhysicsWorld>()) w->markDirty(gameObject());
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    changed();
}
void Rigidbody::setCollisionDetectionMode(CollisionDetection mode) {
    if (ccd_ == mode) return;
    ccd_ = mode;
    changed();
}
void Rigidbody::setFreezeRotation(bool on) {
    if (freezeRotation_ == on) return;
    freezeRotation_ = on;
    changed();
}

void Rigidbody::addForce(glm::vec3 f, ForceMode mode) {
    float m = mass > 1e-4f ? mass : 1e-4f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += f * m;
            break;
        case ForceMode::Impulse:
            pendingVelocity_ += f / m;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity_ += f;
            break;
    }
}

glm::vec3 Rigidbody::velocity() const {
    if (pendingSetVelocity_) return setVelocity_ + pendingVelocity_;
    if (body_) return gl(asBody(body_)->getLinearVelocity()) + pendingVelocity_;
    return pendingVelocity_;
}
void Rigidbody::setVelocity(glm::vec3 v) {
    pendingSetVelocity_ = true;
    setVelocity_ = v;
    pendingVelocity_ = glm::vec3(0);
}
glm::vec3 Rigidbody::angularVelocity() const {
    if (pendingSetAngular_) return setAngular_;
    return body_ ? gl(asBody(body_)->getAngularVelocity()) : glm::vec3(0);
}
void Rigidbody::setAngularVelocity(glm::vec3 w) {
    pendingSetAngular_ = true;
    setAngular_ = w;
}
bool Rigidbody::isSleeping() const {
    return body_ && !asBody(body_)->isActive();
}
void Rigidbody::wakeUp() {
    if (body_) asBody(body_)->activate(true);
}

}  // namespace qm
