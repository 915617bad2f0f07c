#include "engine/character/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qm {

namespace {
constexpr float kSkin = 0.01f;           // m kept between the capsule and what it touches
constexpr float kLookThreshold = 1e-4f;  // ignore look noise below this (degrees²)
}  // namespace

void FirstPersonController::awake() {
    if (!gameObject().getComponent<Rigidbody>()) gameObject().addComponent<Rigidbody>().setIsKinematic(true);
    // Stored on creation (the scene's values are set by then), so a freeze or release made before
    // the first frame restores the configured speeds rather than zeros.
    defaultMoveSpeed = MoveSpeed;
    defaultSprintSpeed = SprintSpeed;
    defaultRotationSpeed = RotationSpeed;
}

void FirstPersonController::start() {
    jumpTimeoutDelta_ = JumpTimeout;
    fallTimeoutDelta_ = FallTimeout;
    capsule_ = gameObject().getComponent<CapsuleCollider>();
    if (!capsule_)
        Log::error("player", "'" + gameObject().name + "' has a first-person controller but no capsule");
    pitch_ = cameraPitch();
}

float FirstPersonController::cameraPitch() const {
    GameObject* cam = cameraTarget.get();
    if (!cam) return pitch_;
    float p = cam->transform().localEulerAngles().x;
    return p > 180 ? p - 360 : p;
}

void FirstPersonController::ChangeMoveSpeed(bool canMove) {
    isTweening = !canMove;
    if (canMove) {
        MoveSpeed = defaultMoveSpeed;
        SprintSpeed = defaultSprintSpeed;
        RotationSpeed = defaultRotationSpeed;
    } else {
        MoveSpeed = SprintSpeed = RotationSpeed = 0;
    }
}

void FirstPersonController::Restrict_Cam_Rotation(bool canRotate) {
    RotationSpeed = canRotate ? defaultRotationSpeed : 0;
}

void FirstPersonController::update() {
    if (isTweening || !capsule_) return;
    float dt = engine().time().deltaTime;
    {
        // The ground probe and the sweeps see the same scene: the capsule moves only at the end.
        PhysicsWorld::QueryBatch batch(engine().service<PhysicsWorld>());
        groundCheck();
        moveAndJump(dt);
    }
    look(dt);
}

void FirstPersonController::groundCheck() {
    glm::vec3 probe = transform().position() - glm::vec3(0, GroundedOffset, 0);
    grounded_ = engine().service<PhysicsWorld>().checkSphere(probe, GroundedRadius, groundLayers,
                                                             QueryTriggers::Ignore, &gameObject());
}

void FirstPersonController::look(float) {
    glm::vec2 l = engine().service<TouchInput>().look();
    if (glm::dot(l, l) < kLookThreshold) return;
    // Look axes are already per-frame turns in degrees; positive y looks up (negative pitch).
    // The camera's own pitch is the truth: stand points and close-ups set it from outside.
    pitch_ = std::clamp(cameraPitch() - l.y * RotationSpeed, BottomClamp, TopClamp);
    if (GameObject* cam = cameraTarget.get()) cam->transform().setLocalEulerAngles({pitch_, 0, 0});
    transform().localRotation =
        transform().localRotation * glm::angleAxis(glm::radians(l.x * RotationSpeed), glm::vec3(0, 1, 0));
}

void FirstPersonController::moveAndJump(float dt) {
    TouchInput& in = engine().service<TouchInput>();
    glm::vec2 move = in.move();
    float magnitude = std::min(glm::length(move), 1.0f);
    float target = magnitude > 0 ? (in.button(input::kSprint) ? SprintSpeed : MoveSpeed) : 0.0f;
    target *= magnitude;
    // Ease towards the target speed, snapping once close (m/s).
    if (std::abs(speed_ - target) > 0.1f) {
        speed_ = speed_ + (target - speed_) * std::min(dt * SpeedChangeRate, 1.0f);
        speed_ = std::round(speed_ * 1000) / 1000;
    } else {
        speed_ = target;
    }

    if (grounded_) {
        fallTimeoutDelta_ = FallTimeout;
        if (verticalVelocity_ < 0) verticalVelocity_ = -2;  // keeps the capsule pressed to the floor
        if (in.buttonDown(input::kJump) && jumpTimeoutDelta_ <= 0)
            verticalVelocity_ = std::sqrt(JumpHeight * -2 * Gravity);
        if (jumpTimeoutDelta_ >= 0) jumpTimeoutDelta_ -= dt;
    } else {
        jumpTimeoutDelta_ = JumpTimeout;
        if (fallTimeoutDelta_ >= 0) fallTimeoutDelta_ -= dt;
    }
    // Gravity, down to the terminal fall speed.
    verticalVelocity_ = std::max(verticalVelocity_ + Gravity * dt, -terminalVelocity);

    glm::vec3 dir(0);
    if (magnitude > 0) {
        glm::vec3 f = transform().forward(), r = transform().right();
        f.y = r.y = 0;
        dir = r * move.x + f * move.y;
        if (glm::length(dir) > 1e-6f) dir = glm::normalize(dir);
    }
    moveAndSlide(dir * speed_ * dt + glm::vec3(0, verticalVelocity_ * dt, 0));
}

void FirstPersonController::moveAndSlide(glm::vec3 motion) {
    PhysicsWorld& w = engine().service<PhysicsWorld>();
    glm::vec3 pos = transform().position();
    glm::vec3 scale = transform().lossyScale();
    float r = capsule_->radius() * std::max(scale.x, scale.z);
    float half = std::max(capsule_->height() * scale.y * 0.5f - r, 0.0f);
    glm::vec3 c = capsule_->center() * scale;
    auto ends = [&](glm::vec3 p, glm::vec3& a, glm::vec3& b) {
        a = p + c - glm::vec3(0, half, 0);
        b = p + c + glm::vec3(0, half, 0);
    };
    glm::vec3 a, b;
    glm::vec3 remaining = motion;
    for (int i = 0; i < 4; ++i) {
        float len = glm::length(remaining);
        if (len < 1e-6f) break;
        glm::vec3 d = remaining / len;
        ends(pos, a, b);
        auto hit = w.capsuleCast(a, b, r, d, len + kSkin, groundLayers, &gameObject());
        if (!hit) {
            pos += remaining;
            break;
        }
        float travel = std::max(hit->distance - kSkin, 0.0f);
        pos += d * travel;
        remaining -= d * travel;
        remaining -= hit->normal * glm::dot(remaining, hit->normal);  // slide along what stopped us
        if (hit->normal.y > 0.7f && verticalVelocity_ < 0)
            verticalVelocity_ = std::max(verticalVelocity_, -2.0f);
    }
    for (int i = 0; i < 3; ++i) {  // out of anything that moved into us
        ends(pos, a, b);
        glm::vec3 push = w.capsuleDepenetration(a, b, r, groundLayers, &gameObject());
        if (glm::length(push) < 1e-4f) break;
        pos += push + glm::normalize(push) * kSkin * 0.5f;
    }
    transform().setPosition(pos);
}

}  // namespace qm
