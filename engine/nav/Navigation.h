#pragma once
// The navigation service (engine.service<Navigation>()), on Recast/Detour: a tiled navigation
// mesh baked from the static colliders of the physics world the first time it is needed, and
// a crowd that moves every NavMeshAgent once per frame. When static colliders are added,
// removed or moved (furniture placed during play) the tiles they touch are rebuilt at the next
// frame; agents re-plan across the new tiles by themselves.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/Collider.h"

namespace qm {

class Engine;
class NavMeshAgent;

class Navigation : public System {
public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    NavMeshSettings settings;  // read at the bake

    // Bakes every tile now (also done on first use). False when there is nothing to walk on.
    bool bake();
    bool isBaked() const;
    // Rebuilds the tiles that overlap `area` now; returns how many.
    int rebuild(const Bounds& area);
    int tileCount() const;
    int polygonCount() const;
    double lastRebuildMilliseconds() const { return lastRebuildMs_; }

    // Nearest walkable point within `range` metres horizontally (1 m vertically).
    std::optional<glm::vec3> samplePosition(glm::vec3 p, float range = 2) const;
    // Corner points of the shortest path (empty when none); `complete` is false for a path that
    // stops short of an unreachable destination.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to, bool* complete = nullptr) const;

    void update(float dt) override;

    // Called by agents.
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    bool requestMove(NavMeshAgent& a, glm::vec3 target);
    bool warpAgent(NavMeshAgent& a);  // false when the new place is off the mesh
    void stopAgent(NavMeshAgent& a);
    float remainingDistance(const NavMeshAgent& a) const;
    glm::vec3 agentVelocity(const NavMeshAgent& a) const;
    bool agentPending(const NavMeshAgent& a) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double lastRebuildMs_ = 0;
};

}  // namespace qm
