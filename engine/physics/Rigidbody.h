#pragma once
// Makes the colliders of its object one moving body. Dynamic bodies fall and are pushed;
// kinematic ones follow their transform (moved by code or tweens) and push dynamic ones.
// Moving a dynamic body's transform from code teleports it (its velocity is kept).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

enum class ForceMode {
    Force,           // newtons, applied over one physics step (Δv = F·dt/m)
    Acceleration,    // m/s², over one step, mass ignored
    Impulse,         // N·s, at once (Δv = J/m)
    VelocityChange,  // m/s, at once
};

enum class CollisionDetection { Discrete, Continuous };

class Rigidbody : public Component {
public:
    float mass = 1;  // kg
    float drag = 0;  // linear damping, 1/s
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Kinematic bodies only: whether moving it shoves dynamic bodies out of its way. Off, it still
    // fires triggers but passes dynamic bodies by (a walker steering round props must never
    // launch one: a kinematic body pushes with unlimited mass).
    bool pushesDynamicBodies = true;
    // Dynamic bodies only: while it lies at rest (asleep) it counts as static geometry for the
    // navigation mesh, so agents walk round it; woken, moved or carried, the way is open again.
    bool carvesNavMeshAtRest = false;

    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    CollisionDetection collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetection mode);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // rad/s
    void setAngularVelocity(glm::vec3 w);
    bool isSleeping() const;
    void wakeUp();

private:
    friend class PhysicsWorld;
    void onEnable() override;
    void onDisable() override;
    void changed();

    bool isKinematic_ = false;
    CollisionDetection ccd_ = CollisionDetection::Discrete;
    bool freezeRotation_ = false;
    // Until the body exists (it is built at the next physics step or query) and between steps:
    glm::vec3 pendingForce_{0};     // N, applied during the next step
    glm::vec3 pendingVelocity_{0};  // m/s, added before the next step
    bool pendingSetVelocity_ = false;
    glm::vec3 setVelocity_{0};
    glm::vec3 setAngular_{0};
    bool pendingSetAngular_ = false;
    void* body_ = nullptr;  // btRigidBody* while in the world
};

}  // namespace qm
