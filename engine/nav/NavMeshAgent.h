#pragma once
// A character that walks the navigation mesh with the crowd (agents steer around each other).
// It moves its transform along the surface each frame; moving the transform from code warps
// the agent there. Path state reads as the customers' arrival test expects:
//
//   !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
//   (!agent.hasPath() || agent.velocity() == glm::vec3(0)) && agent.pathStatus() == PathStatus::Complete
//
// Once within stoppingDistance of its destination the agent brakes to a standstill (velocity
// exactly zero) and keeps its path; pushed away again, it walks back.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

class Navigation;

enum class PathStatus { Complete, Partial, Invalid };

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // m/s
    float acceleration = 8;      // m/s²
    float angularSpeed = 120;    // degrees/s when turning to face its motion
    float stoppingDistance = 0;  // m
    float radius = 0.35f;        // m, for avoidance
    float height = 1.8f;
    bool updateRotation = true;
    // Steer round other agents and the mesh's edges. An agent squeezed against an edge can find
    // no free direction and stall; switching this off for a moment lets it walk clear.
    bool obstacleAvoidance = true;

    // Sets the destination (snapped to the nearest walkable point). False when no walkable
    // point is near it or the agent is not on the mesh; the path is then invalid.
    bool setDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    void resetPath();
    bool warp(glm::vec3 position);

    bool pathPending() const;
    bool hasPath() const { return hasPath_; }
    // Metres along the path to the destination; infinity while the path is pending, 0 without one.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    PathStatus pathStatus() const { return status_; }
    bool isOnNavMesh() const { return index_ >= 0; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    Navigation* nav_ = nullptr;
    int index_ = -1;  // crowd slot
    glm::vec3 destination_{0};
    glm::vec3 lastPosition_{0};  // where we put the transform, to notice moves made by code
    unsigned int targetRef_ = 0;
    bool hasPath_ = false;
    bool moving_ = false;     // a move request is active (not yet within stopping distance)
    bool requested_ = false;  // set since the last crowd update
    PathStatus status_ = PathStatus::Complete;
    float paramSpeed_ = -1, paramAccel_ = -1, paramRadius_ = -1;
    bool paramAvoid_ = true;
};

}  // namespace qm
