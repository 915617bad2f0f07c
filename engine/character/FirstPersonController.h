#pragma once
// The player's first-person controller: a capsule that walks, sprints, jumps and falls on the
// physics world, turned by the look axes (yaw on its own object, pitch on `cameraTarget`).
// It needs a CapsuleCollider on its object and gives the object a kinematic Rigidbody (so
// trigger volumes see the player). Input comes from the touch layer each frame.
//
// Other code freezes and releases the player with ChangeMoveSpeed(false / true) and switches
// the look alone with Restrict_Cam_Rotation; while frozen (isTweening) the controller neither
// moves, applies gravity nor turns, so tweens may move the player freely.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace qm {

class CapsuleCollider;

class FirstPersonController : public Component {
public:
    // Settings (scene values override these defaults).
    float MoveSpeed = 4;            // m/s
    float SprintSpeed = 6;          // m/s
    float RotationSpeed = 1;        // look multiplier: degrees per unit of look axis
    float SpeedChangeRate = 10;     // 1/s, how fast the speed approaches its target
    float JumpHeight = 1.2f;        // m
    float Gravity = -15;            // m/s²
    float JumpTimeout = 0.1f;       // s on the ground before the next jump
    float FallTimeout = 0.15f;      // s in the air before counting as falling
    float GroundedOffset = -0.14f;  // m: the ground probe sphere is centred this far below the feet
    float GroundedRadius = 0.5f;    // m
    float TopClamp = 90;            // degrees of camera pitch
    float BottomClamp = -90;
    float terminalVelocity = 53;  // m/s, fastest fall
    LayerMask groundLayers = kAllLayers;
    Ref<GameObject> cameraTarget;  // pitches with the view (the camera or its holder)

    // Stored when the controller starts.
    float defaultMoveSpeed = 0, defaultSprintSpeed = 0, defaultRotationSpeed = 0;
    bool isTweening = false;

    void ChangeMoveSpeed(bool canMove);
    void Restrict_Cam_Rotation(bool canRotate);

    bool grounded() const { return grounded_; }
    bool falling() const { return !grounded_ && fallTimeoutDelta_ <= 0; }
    float verticalVelocity() const { return verticalVelocity_; }
    float speed() const { return speed_; }
    float pitch() const { return cameraPitch(); }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // Signed degrees; pitch_ stands in when there is no camera target.
    float cameraPitch() const;
    void groundCheck();
    void look(float dt);
    void moveAndJump(float dt);
    void moveAndSlide(glm::vec3 motion);

    CapsuleCollider* capsule_ = nullptr;
    bool grounded_ = true;
    float verticalVelocity_ = 0;
    float speed_ = 0;
    float pitch_ = 0;
    float jumpTimeoutDelta_ = 0, fallTimeoutDelta_ = 0;
};

}  // namespace qm
