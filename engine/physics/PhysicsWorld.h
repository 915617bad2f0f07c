#pragma once
// The physics service (engine.service<PhysicsWorld>()), on Bullet. It steps once per engine
// physics step (1/50 s of game time): it follows moved static and kinematic colliders, steps
// the solver, writes dynamic bodies back to their transforms, then delivers trigger enter/exit
// and collision enter to the components of both objects (after the solver, never inside it).
//
// Pairs that interact: dynamic with anything; a trigger with a dynamic or kinematic body.
// Static–static, kinematic–static and kinematic–kinematic pairs never touch, so a moving
// character that should fire triggers carries a kinematic Rigidbody. Triggers fire once per
// entry of a body into a volume; a collider switched off inside a volume leaves it silently.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace qm {

class Engine;
class GameObject;
class Rigidbody;

// A change to the static world (a collider without a rigidbody added, removed or moved), for
// the navigation mesh to rebuild what it covers.
struct StaticChange {
    Bounds bounds;
    int layer = 0;
};

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);  // m/s², default (0, −9.81, 0)

    // Layers that do not collide with each other (both directions).
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    // Nearest hit along the ray within maxDistance metres; direction need not be normalised.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      LayerMask mask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Whether a sphere overlaps any collider of the mask (ignoring one object's own colliders).
    bool checkSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore, const GameObject* ignore = nullptr);
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore,
                                         const GameObject* ignore = nullptr);
    // Sweeps a capsule (sphere centres p1 and p2) along direction; the nearest surface within
    // distance that faces the motion (surfaces it slides along or leaves do not count).
    std::optional<RaycastHit> capsuleCast(glm::vec3 p1, glm::vec3 p2, float radius, glm::vec3 direction,
                                          float maxDistance, LayerMask mask = kAllLayers,
                                          const GameObject* ignore = nullptr);
    // How far a capsule at p1–p2 must move to stop overlapping solid colliders (zero if free).
    glm::vec3 capsuleDepenetration(glm::vec3 p1, glm::vec3 p2, float radius, LayerMask mask = kAllLayers,
                                   const GameObject* ignore = nullptr);

    // The static world's triangles (world space) for the navigation bake: non-trigger
    // colliders without a rigidbody, on the mask's layers, that overlap `area` (all if invalid).
    void staticGeometry(LayerMask mask, const Bounds& area, std::vector<glm::vec3>& vertices,
                        std::vector<int>& indices) const;
    Bounds staticBounds(LayerMask mask) const;
    // Changes since the last call (the navigation service is the one reader).
    std::vector<StaticChange> takeStaticChanges();

    // Brings Bullet up to date with the scene (done before every step and query).
    void sync();

    // Queries asked in a row with nothing moved between them: the scene is synced once when
    // the batch opens rather than before each query. While one is open, its owner writes no
    // transform, collider or rigidbody before its last query.
    class QueryBatch {
    public:
        explicit QueryBatch(PhysicsWorld& world);
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

    private:
        PhysicsWorld& world_;
    };

    size_t bodyCount() const;
    void fixedStep(float dt) override;

    // Called by colliders and rigidbodies: a body to (re)build at the next sync, or to take out
    // of the world at once (a collider or rigidbody switched off).
    void markDirty(GameObject& obj);
    void rebuildNow(GameObject& obj);
    void colliderChanged(Collider& c);
    void colliderDisabled(Collider& c);

private:
    void syncForQuery();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm
