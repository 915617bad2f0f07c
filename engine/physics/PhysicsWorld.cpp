/*
 * Mirrors game objects and colliders into a Bullet world, steps it and answers spatial queries.
 * Component changes mark objects dirty; a sync rebuilds those, then moves the bodies whose
 * transform differs from the pose last seen. A fixed step runs sync, pending forces, Bullet,
 * write-back to transforms, navigation carving and last the enter and exit callbacks. Queries sync
 * first unless a batch is open. Proxies tie the two sides together through Bullet's user pointer,
 * and their growing ids give the update order and the keys of contact pairs.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace qm {
namespace {

using bullet::bt;
using bullet::gl;
btTransform xf(glm::vec3 p, glm::quat q) {
    return btTransform(bt(q), bt(p));
}

// The rotation that turns +Y onto the unit vector d.
glm::quat fromUp(glm::vec3 d) {
    // c is the cosine of the angle, and (1 + c, axis) normalised is the half-angle quaternion. For
    // d = (1, 0, 0), c is 0 and the axis (0, 0, -1), giving w 0.707 and z -0.707: a quarter turn
    // about -Z. Near c = -1 both parts vanish and could not be normalised, hence the fixed half
    // turn.
    float c = d.y;
    if (c > 0.99999f) return {1, 0, 0, 0};
    if (c < -0.99999f) return {0, 1, 0, 0};  // half a turn about X
    glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), d);
    return glm::normalize(glm::quat(1 + c, axis.x, axis.y, axis.z));
}

// One Bullet object: either all solid colliders of a game object (with its rigidbody, if any)
// or one trigger collider.
struct Proxy {
    std::uint32_t id = 0;
    GameObject* key = nullptr;  // valid while the proxy exists: removal happens in onDisable
    Collider* trigger = nullptr;
    Rigidbody* rb = nullptr;
    bool dynamic = false;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCompoundShape> compound;  // only for several colliders or an offset centre
    btCollisionShape* shape = nullptr;          // the compound, or the one collider's shape
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    // The pose last exchanged with the transform. follow compares against it to notice moves made
    // by code, and writeBack refreshes it so that simulated motion is not mistaken for one.
    glm::vec3 pos{0}, scale{1};
    glm::quat rot{1, 0, 0, 0};
    Bounds bounds;         // static solids: what the navigation mesh last heard of
    bool carving = false;  // a dynamic body at rest that the navigation mesh counts as static
    int carveLayer = 0;    // its layer when it came to rest

    bool isStatic() const { return !trigger && !rb; }
    bool navSolid() const { return isStatic() || carving; }
    btRigidBody* body() const { return rb ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

Proxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}

// Which pairs the broadphase keeps (see the header: dynamic with anything, triggers with
// moving bodies, nothing between two static or kinematic solids or two triggers).
bool pairInteracts(const Proxy& a, const Proxy& b) {
    if (a.key == b.key) return false;
    if (a.trigger && b.trigger) return false;
    if (a.trigger) return b.rb != nullptr;
    if (b.trigger) return a.rb != nullptr;
    return a.dynamic || b.dynamic;
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    // The first id fills the high half: pairKey(3, 7) is 3 * 2^32 + 7 = 12884901895. Order
    // matters, so callers fix it: the trigger first, or the smaller id first for two solids.
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            Proxy* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            Proxy* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a || !b) return true;  // query shapes
            return pairInteracts(*a, *b);
        }
    };

    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::unordered_map<GameObject*, std::unique_ptr<Proxy>> solids;
    std::unordered_map<Collider*, std::unique_ptr<Proxy>> triggers;
    // Ordered by id (creation order; ids only grow, so appending keeps it sorted): every pass
    // over the bodies walks this, never the pointer-keyed maps above, so Bullet sees its updates
    // in the same order on every run. A vector: the sync walks it before every query.
    std::vector<Proxy*> byId;
    std::vector<Ref<GameObject>> dirtySolids;
    std::vector<Ref<Collider>> dirtyTriggers;
    std::uint32_t nextId = 1;
    // One row per layer; bit b of row a says whether a and b may touch. ignoreLayerCollision
    // writes both rows, as nearCallback reads just one.
    std::array<LayerMask, 32> collides;
    std::unordered_set<std::uint64_t> triggerPairs, contactPairs;
    std::vector<StaticChange> staticChanges;
    int openBatches = 0;

    explicit Impl(Engine& e) : engine(e) {
        collides.fill(kAllLayers);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&Impl::nearCallback);
        // Bullet's near callback is a plain function without a user argument, so it finds its Impl
        // by the dispatcher's address.
        instances()[&dispatcher] = this;
    }
    ~Impl() {
        instances().erase(&dispatcher);
        for (auto& [k, p] : solids) detach(*p);
        for (auto& [k, p] : triggers) detach(*p);
    }

    static std::unordered_map<const btCollisionDispatcher*, Impl*>& instances() {
        static std::unordered_map<const btCollisionDispatcher*, Impl*> map;
        return map;
    }

    // Layer pairs switched off by ignoreLayerCollision still meet in the broadphase (the layer of an
    // object can change at any time); here their contacts are dropped before the solver sees them.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        Proxy* a = proxyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        Proxy* b = proxyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        auto it = instances().find(&d);
        if (a && b && it != instances().end() &&
            (!inMask(it->second->collides[size_t(a->key->layer & 31)], b->key->layer) || passesBy(*a, *b) ||
             passesBy(*b, *a))) {
            // The manifold persists while the pair overlaps, so contacts from before the layers
            // were switched off would go on acting. Once emptied, it is also skipped by
            // contacts(), which ends a trigger overlap with an exit.
            if (pair.m_algorithm) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    // A kinematic body that does not push meeting a dynamic one: no contact at all.
    static bool passesBy(const Proxy& kinematic, const Proxy& other) {
        return kinematic.rb && !kinematic.dynamic && !kinematic.trigger &&
               !kinematic.rb->pushesDynamicBodies && other.dynamic && !other.trigger;
    }

    // Takes a proxy out of the world but leaves erasing it from its map to the caller. A second
    // call does nothing, since the object is gone. A carving body reports its bounds so that the
    // navigation mesh can reopen the place.
    void detach(Proxy& p) {
        if (!p.object) return;
        if (p.carving) noteStatic(p.bounds, p.carveLayer);
        if (btRigidBody* body = p.body()) {
            world.removeRigidBody(body);
            if (p.rb) p.rb->body_ = nullptr;
        } else {
            world.removeCollisionObject(p.object.get());
        }
        if (auto it = findId(p.id); it != byId.end() && (*it)->id == p.id) byId.erase(it);
        // The id ends with the proxy, so its pairs are dropped without an exit callback, and a
        // rebuilt volume that still overlaps reports enter again under its new id.
        std::erase_if(triggerPairs,
                      [&](std::uint64_t k) { return (k >> 32) == p.id || std::uint32_t(k) == p.id; });
        std::erase_if(contactPairs,
                      [&](std::uint64_t k) { return (k >> 32) == p.id || std::uint32_t(k) == p.id; });
        p.object.reset();
    }

    // Binary search for the first id not below the wanted one. That may be a later proxy or the
    // end, so callers compare the id before using it.
    std::vector<Proxy*>::iterator findId(std::uint32_t id) {
        return std::lower_bound(byId.begin(), byId.end(), id,
                                [](const Proxy* p, std::uint32_t want) { return p->id < want; });
    }

    void noteStatic(const Bounds& b, int layer) {
        if (b.valid()) staticChanges.push_back({b, layer});
    }

    static Bounds boundsOf(const std::vector<Collider*>& cs) {
        // Starts from inverted bounds, which valid() rejects, so the first real box replaces them
        // instead of being merged with corners at 1 and -1. They stay invalid when no collider has
        // geometry.
        Bounds out{glm::vec3(1), glm::vec3(-1)};
        for (Collider* c : cs) {
            Bounds b = c->worldBounds();
            if (!b.valid()) continue;
            out = out.valid() ? out.merged(b) : b;
        }
        return out;
    }

    // Gives each collider its shape and wraps them in a compound unless a single centred collider
    // will do. A rigidbody without colliders gets an empty compound, so p.shape is set either way.
    void buildShape(Proxy& p, bool dynamic) {
        p.children.clear();
        p.compound.reset();
        for (Collider* c : p.colliders) p.children.emplace_back(c->createShape(dynamic));
        if (p.colliders.size() == 1 && p.colliders[0]->center() == glm::vec3(0)) {
            // A bare convex shape: cheaper, and continuous detection only sweeps convex shapes.
            p.shape = p.children[0].get();
        } else {
            p.compound = std::make_unique<btCompoundShape>();
            for (size_t i = 0; i < p.colliders.size(); ++i)
                p.compound->addChildShape(
                    btTransform(btQuaternion::getIdentity(), bt(p.colliders[i]->center())),
                    p.children[i].get());
            p.shape = p.compound.get();
        }
        // Scaling a compound also scales its child offsets, so centres follow the object's scale.
        // The floor of 1e-4 keeps a flattened axis above zero: a compound divides by its old scale
        // when rescaled and could not recover from 0.
        glm::vec3 s = glm::max(glm::abs(p.key->transform().lossyScale()), glm::vec3(1e-4f));
        p.shape->setLocalScaling(bt(s));
        p.scale = p.key->transform().lossyScale();
    }

    // Replaces the one body that stands for an object's solid colliders. The old one goes first;
    // then comes a rigid body if an enabled Rigidbody is present, a plain static object if there
    // are just colliders, or nothing. The new id comes from nextId and is appended at the end,
    // which keeps byId sorted.
    void rebuildSolid(GameObject& obj) {
        // A rebuild, for example after a collider's centre changes, must not stop a body in
        // flight, so a dynamic body's velocities are carried over to its successor.
        glm::vec3 keepVelocity(0), keepAngular(0);
        auto it = solids.find(&obj);
        if (it != solids.end()) {
            Proxy& old = *it->second;
            if (btRigidBody* b = old.body(); b && old.dynamic) {
                keepVelocity = gl(b->getLinearVelocity());
                keepAngular = gl(b->getAngularVelocity());
            }
            if (old.isStatic()) noteStatic(old.bounds, obj.layer);
            detach(old);
            solids.erase(it);
        }
        std::vector<Collider*> cs;
        for (Collider* c : obj.getComponents<Collider>())
            if (c->isActiveAndEnabled() && !c->isTrigger()) cs.push_back(c);
        Rigidbody* rb = obj.getComponent<Rigidbody>();
        if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
        if (cs.empty() && !rb) return;

        auto p = std::make_unique<Proxy>();
        p->id = nextId++;
        p->key = &obj;
        p->rb = rb;
        p->colliders = cs;
        p->dynamic = rb && !rb->isKinematic();
        buildShape(*p, p->dynamic);
        p->pos = obj.transform().position();
        p->rot = obj.transform().rotation();
        btTransform start = xf(p->pos, p->rot);
        if (rb) {
            // Bullet treats zero mass as immovable, so a dynamic body is held to at least 1e-4.
            float mass = p->dynamic ? std::max(rb->mass, 1e-4f) : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (p->dynamic) {
                if (cs.empty()) {
                    // An empty compound has no volume to derive inertia from; a tenth of the mass
                    // per axis keeps the body able to turn. Mass 5 gives 0.5.
                    inertia = btVector3(1, 1, 1) * mass * 0.1f;
                } else {
                    p->shape->calculateLocalInertia(mass, inertia);
                }
            }
            // Kinematic bodies need a motion state because Bullet reads their target pose from it
            // at each step. Dynamic ones do without: writeBack reads their pose straight from the
            // body.
            if (!p->dynamic) p->motion = std::make_unique<btDefaultMotionState>(start);
            btRigidBody::btRigidBodyConstructionInfo info(mass, p->motion.get(), p->shape, inertia);
            info.m_startWorldTransform = start;
            // Drag in 1/s as the fraction of speed Bullet removes per second.
            info.m_linearDamping = 1.0f - std::exp(-std::max(rb->drag, 0.0f));
            info.m_angularDamping = 1.0f - std::exp(-std::max(rb->angularDrag, 0.0f));
            auto* body = new btRigidBody(info);
            p->object.reset(body);
            if (!p->dynamic) {
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                // Bullet skips sleeping kinematic bodies when it derives their velocity, and
                // follow does not wake them.
                body->setActivationState(DISABLE_DEACTIVATION);
            }
            if (rb->freezeRotation()) body->setAngularFactor(0);
            // Has to be set before addRigidBody, which otherwise gives the body the world's
            // gravity.
            if (!rb->useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (p->dynamic && rb->collisionDetectionMode() == CollisionDetection::Continuous) {
                btVector3 mn, mx;
                p->shape->getAabb(btTransform::getIdentity(), mn, mx);
                btVector3 ext = mx - mn;
                // The shape is already scaled, so these are world-sized extents. A smallest side
                // of 0.2 m sweeps a sphere of radius 0.08 once a step moves the body more than 0.1
                // m. The floor of 0.01 keeps the threshold above zero, which Bullet reads as
                // sweeping switched off.
                float smallest = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.01f);
                body->setCcdMotionThreshold(smallest * 0.5f);
                body->setCcdSweptSphereRadius(smallest * 0.4f);
            }
            body->setUserPointer(p.get());
            world.addRigidBody(body);
            if (!rb->useGravity) body->setGravity(btVector3(0, 0, 0));
            if (p->dynamic) {
                body->setLinearVelocity(bt(keepVelocity));
                body->setAngularVelocity(bt(keepAngular));
            }
            rb->body_ = body;
        } else {
            auto* o = new btCollisionObject();
            o->setCollisionShape(p->shape);
            o->setWorldTransform(start);
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            o->setUserPointer(p.get());
            p->object.reset(o);
            world.addCollisionObject(o);
            p->bounds = boundsOf(cs);
            noteStatic(p->bounds, obj.layer);
        }
        byId.push_back(p.get());
        solids[&obj] = std::move(p);
    }

    // One proxy per trigger collider, not merged by object. A collider that is now disabled or
    // solid just loses its old proxy, so the same call serves to build, change and remove.
    void rebuildTrigger(Collider& c) {
        auto it = triggers.find(&c);
        if (it != triggers.end()) {
            detach(*it->second);
            triggers.erase(it);
        }
        if (!c.isActiveAndEnabled() || !c.isTrigger()) return;
        auto p = std::make_unique<Proxy>();
        p->id = nextId++;
        p->key = &c.gameObject();
        p->trigger = &c;
        p->colliders = {&c};
        buildShape(*p, false);
        p->pos = p->key->transform().position();
        p->rot = p->key->transform().rotation();
        auto* o = new btCollisionObject();
        o->setCollisionShape(p->shape);
        o->setWorldTransform(xf(p->pos, p->rot));
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(DISABLE_DEACTIVATION);  // pairs with sleeping bodies stay tested
        o->setUserPointer(p.get());
        p->object.reset(o);
        world.addCollisionObject(o);
        byId.push_back(p.get());
        triggers[&c] = std::move(p);
    }

    // Follows transforms moved by code, tweens or parents.
    // A kinematic body moved further than this in one step was set down, not moved.
    static constexpr float kTeleportMetres = 0.5f;  // 25 m/s at 50 steps a second

    void follow(Proxy& p) {
        const auto [pos, rot, scale] = p.key->transform().worldPose();
        bool moved = pos != p.pos || rot != p.rot;
        bool rescaled = scale != p.scale;
        // Exact comparison works because the stored values were read from the same transform; an
        // unmoved body costs no more than this test.
        if (!moved && !rescaled) return;
        Bounds before = p.bounds;
        const glm::vec3 from = p.pos;
        if (rescaled) {
            p.shape->setLocalScaling(bt(glm::max(glm::abs(scale), glm::vec3(1e-4f))));
            p.scale = scale;
        }
        p.pos = pos;
        p.rot = rot;
        btTransform x = xf(pos, rot);
        if (btRigidBody* body = p.body()) {
            if (p.dynamic) {
                // Code moved a simulated body: it jumps there with its velocity kept. Both poses
                // are set so that nothing is interpolated from the old place, and it is woken
                // because a sleeping body would hang where it was put.
                body->setWorldTransform(x);
                body->setInterpolationWorldTransform(x);
                body->activate(true);
            } else {
                // The motion state lets the solver derive the kinematic velocity that pushes
                // dynamic bodies; the body's own pose serves queries made before the next step.
                p.motion->setWorldTransform(x);
                body->setWorldTransform(x);
                // Set down elsewhere (a spawn point, a warp) rather than moved: no velocity, or a
                // box where it lands would take the whole jump in one step and fly off.
                if (glm::distance(pos, from) > kTeleportMetres) body->setInterpolationWorldTransform(x);
            }
        } else {
            p.object->setWorldTransform(x);
        }
        if (rescaled && p.dynamic) {
            btVector3 inertia(0, 0, 0);
            float mass = std::max(p.rb->mass, 1e-4f);
            if (!p.colliders.empty()) p.shape->calculateLocalInertia(mass, inertia);
            p.body()->setMassProps(mass, inertia);
        }
        // Queries may run before the next step, and they find their candidates by the broadphase
        // box.
        world.updateSingleAabb(p.object.get());
        if (p.isStatic()) {
            p.bounds = boundsOf(p.colliders);
            // One box spans the old and the new place, so both are reported: a crate moved from x
            // 0..1 to x 5..6 gives 0..6.
            noteStatic(before.valid() ? before.merged(p.bounds) : p.bounds, p.key->layer);
        }
    }

    // Solids and triggers are rebuilt before poses are followed, so follow walks proxies that
    // match the current components. The dirty lists are moved out first; whatever is marked during
    // the rebuilds waits for the next sync.
    void sync() {
        auto solidsToBuild = std::move(dirtySolids);
        dirtySolids.clear();
        std::vector<GameObject*> seen;
        for (auto& r : solidsToBuild)
            if (GameObject* o = r.get(); o && std::find(seen.begin(), seen.end(), o) == seen.end()) {
                seen.push_back(o);
                rebuildSolid(*o);
            }
        auto triggersToBuild = std::move(dirtyTriggers);
        dirtyTriggers.clear();
        for (auto& r : triggersToBuild)
            if (Collider* c = r.get()) rebuildTrigger(*c);
        for (Proxy* p : byId) follow(*p);
    }

    // Turns what the rigidbodies queued since the last step into Bullet calls and clears it so
    // that it acts once. A set velocity goes in before an added one: set (0, 0, 5) with an added
    // (0, 3, 0) leaves (0, 3, 5).
    void applyPending() {
        for (Proxy* p : byId) {
            Rigidbody* rb = p->rb;
            btRigidBody* body = p->body();
            if (!rb || !body) continue;
            // Kinematic bodies follow their transform, so what was queued is thrown away; kept, it
            // would burst out if the body later became dynamic.
            if (!p->dynamic) {
                rb->pendingForce_ = rb->pendingVelocity_ = glm::vec3(0);
                rb->pendingSetVelocity_ = rb->pendingSetAngular_ = false;
                continue;
            }
            bool wake = false;
            if (rb->pendingSetVelocity_) {
                body->setLinearVelocity(bt(rb->setVelocity_));
                rb->pendingSetVelocity_ = false;
                wake = true;
            }
            if (rb->pendingSetAngular_) {
                body->setAngularVelocity(bt(rb->setAngular_));
                rb->pendingSetAngular_ = false;
                wake = true;
            }
            if (rb->pendingVelocity_ != glm::vec3(0)) {
                body->setLinearVelocity(body->getLinearVelocity() + bt(rb->pendingVelocity_));
                rb->pendingVelocity_ = glm::vec3(0);
                wake = true;
            }
            if (rb->pendingForce_ != glm::vec3(0)) {
                // Bullet clears forces at the end of stepSimulation, so this one lasts a single
                // step.
                body->applyCentralForce(bt(rb->pendingForce_));
                rb->pendingForce_ = glm::vec3(0);
                wake = true;
            }
            // Bullet does not wake a sleeping body for a new velocity or force.
            if (wake) body->activate(true);
        }
    }

    static constexpr float kRestSpeed = 0.02f;  // m/s
    static constexpr float kRestSpin = 0.05f;   // rad/s
    // A carving body that fell asleep closes its place in the navigation mesh; one that woke
    // opens it again.
    void carve() {
        for (Proxy* p : byId) {
            btRigidBody* body = p->body();
            if (!body || !p->dynamic || !p->rb->carvesNavMeshAtRest) continue;
            // Asleep, or as good as still (sleep comes 2 s later): a box dropped before a walker
            // is in the way from the moment it lies.
            const bool rest = !body->isActive() || (body->getLinearVelocity().length() < kRestSpeed &&
                                                    body->getAngularVelocity().length() < kRestSpin);
            if (rest && p->carving) {
                // Set down elsewhere by code without waking: the hole follows it.
                const Bounds now = boundsOf(p->colliders);
                // The movements of both corners are summed; a centimetre or less in all is left
                // alone, so jitter causes no new report.
                if (glm::distance(now.min, p->bounds.min) + glm::distance(now.max, p->bounds.max) > 0.01f) {
                    noteStatic(p->bounds.merged(now), p->carveLayer);
                    p->bounds = now;
                }
                continue;
            }
            if (rest == p->carving) continue;
            if (rest) {
                // Bounds and layer are frozen on coming to rest. On waking the same values are
                // reported, so the hole reopens where it was cut even if the body has since moved
                // or changed layer.
                p->bounds = boundsOf(p->colliders);
                p->carveLayer = p->key->layer;
            }
            p->carving = rest;
            noteStatic(p->bounds, p->carveLayer);
        }
    }

    void writeBack() {
        for (Proxy* p : byId) {
            btRigidBody* body = p->body();
            if (!body || !p->dynamic || !body->isActive()) continue;
            const btTransform& x = body->getWorldTransform();
            Transform& t = p->key->transform();
            t.setPosition(gl(x.getOrigin()));
            t.setRotation(glm::normalize(gl(x.getRotation())));
            p->pos = t.position();  // read back: parents round, and the next sync compares with this
            p->rot = t.rotation();
        }
    }

    struct Delivery {
        Ref<GameObject> a, b;
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    };

    // Reads the step's manifolds into two sets of touching pairs and compares them with the
    // previous step's: a pair new to the set is an enter, a missing one an exit. Solid contacts
    // report just their start. Events are gathered in out and not sent here, because callbacks
    // could change the world being read.
    void contacts(std::vector<Delivery>& out) {
        std::unordered_set<std::uint64_t> nowTrigger, nowContact;
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            Proxy* a = proxyOf(m->getBody0());
            Proxy* b = proxyOf(m->getBody1());
            if (!a || !b || m->getNumContacts() == 0) continue;
            float deepest = 1e9f;
            for (int k = 0; k < m->getNumContacts(); ++k)
                deepest = std::min(deepest, m->getContactPoint(k).getDistance());
            if (a->trigger || b->trigger) {
                if (deepest > 0) continue;  // near, not inside
                Proxy* trig = a->trigger ? a : b;
                Proxy* other = a->trigger ? b : a;
                // The trigger's id goes first, so the key is the same whichever way round Bullet
                // lists the bodies.
                nowTrigger.insert(pairKey(trig->id, other->id));
            } else if (deepest <= 0.01f) {  // metres: resting contact included
                nowContact.insert(pairKey(std::min(a->id, b->id), std::max(a->id, b->id)));
            }
        }
        auto objOf = [&](std::uint32_t id) -> GameObject* {
            auto it = findId(id);
            return it == byId.end() || (*it)->id != id ? nullptr : (*it)->key;
        };
        for (std::uint64_t k : nowTrigger)
            if (!triggerPairs.contains(k))
                out.push_back(
                    {objOf(std::uint32_t(k >> 32)), objOf(std::uint32_t(k)), Delivery::TriggerEnter});
        for (std::uint64_t k : triggerPairs)
            if (!nowTrigger.contains(k))
                out.push_back(
                    {objOf(std::uint32_t(k >> 32)), objOf(std::uint32_t(k)), Delivery::TriggerExit});
        for (std::uint64_t k : nowContact)
            if (!contactPairs.contains(k))
                out.push_back(
                    {objOf(std::uint32_t(k >> 32)), objOf(std::uint32_t(k)), Delivery::CollisionEnter});
        triggerPairs = std::move(nowTrigger);
        contactPairs = std::move(nowContact);
    }

    static void deliver(GameObject* to, GameObject* other, Delivery::Kind kind, const Ref<GameObject>& toRef,
                        const Ref<GameObject>& otherRef) {
        // By index, re-checking both objects: a callback may add components or destroy either.
        for (size_t i = 0; i < to->components().size(); ++i) {
            if (!toRef || !otherRef || !to->activeInHierarchy()) return;
            Component* c = to->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            switch (kind) {
                case Delivery::TriggerEnter:
                    c->onTriggerEnter(*other);
                    break;
                case Delivery::TriggerExit:
                    c->onTriggerExit(*other);
                    break;
                case Delivery::CollisionEnter:
                    c->onCollisionEnter(*other);
                    break;
            }
        }
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return gl(impl_->world.getGravity());
}
void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->world.setGravity(bt(g));
    // Bullet passes a new world gravity just to bodies that are awake, so this loop also reaches
    // the sleeping ones.
    for (Proxy* p : impl_->byId)
        if (btRigidBody* b = p->body(); b && p->dynamic && p->rb->useGravity) b->setGravity(bt(g));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        impl_->collides[size_t(a)] &= ~layerBit(b);
        impl_->collides[size_t(b)] &= ~layerBit(a);
    } else {
        impl_->collides[size_t(a)] |= layerBit(b);
        impl_->collides[size_t(b)] |= layerBit(a);
    }
}
// Layers outside 0 to 31 collide with nothing: a is checked here, and layerBit turns a bad b into
// an empty mask.
bool PhysicsWorld::layersCollide(int a, int b) const {
    return a >= 0 && a < 32 && inMask(impl_->collides[size_t(a)], b);
}

void PhysicsWorld::markDirty(GameObject& obj) {
    impl_->dirtySolids.emplace_back(&obj);
}
void PhysicsWorld::rebuildNow(GameObject& obj) {
    impl_->rebuildSolid(obj);
}
// Marks both kinds because the trigger flag may have just flipped: the object's solid body has to
// drop or regain the collider while its own volume appears or goes.
void PhysicsWorld::colliderChanged(Collider& c) {
    impl_->dirtySolids.emplace_back(&c.gameObject());
    impl_->dirtyTriggers.emplace_back(&c);
}
// Rebuilds at once, as proxies hold plain pointers to the collider. The maps are checked besides
// the flag: a collider switched to trigger and disabled before the next sync is still part of the
// solid body.
void PhysicsWorld::colliderDisabled(Collider& c) {
    if (c.isTrigger() || impl_->triggers.contains(&c)) impl_->rebuildTrigger(c);
    if (!c.isTrigger() || impl_->solids.contains(&c.gameObject())) impl_->rebuildSolid(c.gameObject());
}

void PhysicsWorld::sync() {
    impl_->sync();
}
void PhysicsWorld::syncForQuery() {
    if (impl_->openBatches == 0) impl_->sync();
}

// The outermost batch syncs once and the queries inside it reuse that state, so they do not pick
// up transforms moved while it is open. Nested batches just raise the count.
PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& world) : world_(world) {
    if (world_.impl_->openBatches++ == 0) world_.impl_->sync();
}
PhysicsWorld::QueryBatch::~QueryBatch() {
    --world_.impl_->openBatches;
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->solids.size() + impl_->triggers.size();
}

// The order matters: sync before forces, so that they reach rebuilt bodies; writeBack before
// carve, which measures transforms; callbacks last, so that they see the finished step and do not
// disturb one in progress.
void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    w.sync();
    w.applyPending();
    w.world.stepSimulation(dt, 0);  // one step of exactly dt: the engine owns the fixed clock
    w.writeBack();
    w.carve();
    std::vector<Impl::Delivery> out;
    w.contacts(out);
    for (const Impl::Delivery& d : out) {
        GameObject* a = d.a.get();
        GameObject* b = d.b.get();
        if (!a || !b) continue;
        Impl::deliver(a, b, d.kind, d.a, d.b);
        // Each side is told about the other. The first round of callbacks may have destroyed one
        // of them, hence the second check.
        if (d.a && d.b) Impl::deliver(b, a, d.kind, d.b, d.a);
    }
}

// Queries --------------------------------------------------------------------------------------

namespace {

bool accepts(const Proxy* p, LayerMask mask, QueryTriggers triggers, const GameObject* ignore) {
    if (!p) return false;
    if (!inMask(mask, p->key->layer)) return false;
    if (p->trigger && triggers == QueryTriggers::Ignore) return false;
    if (ignore && p->key == ignore) return false;
    return true;
}

RaycastHit makeHit(const Proxy* p, glm::vec3 point, glm::vec3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    float len = glm::length(normal);
    h.normal = len > 0 ? normal / len : glm::vec3(0, 1, 0);
    h.distance = distance;
    h.collider = p->colliders.empty() ? nullptr : p->colliders.front();
    h.rigidbody = p->rb;
    h.gameObject = p->key;
    return h;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(proxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers,
                       nullptr);
    }
    LayerMask mask;
    QueryTriggers triggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* self, LayerMask m, QueryTriggers t, const GameObject* ig)
        : self(self), mask(m), triggers(t), ignore(ig) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != self && accepts(proxyOf(o), mask, triggers, ignore);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        // Bullet may list the query shape on either side. Its normal points from B to A, so it
        // already leads the query shape out when that is A, and is negated when it is B.
        bool selfIsA = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Proxy* p = proxyOf(other); p && std::find(hits.begin(), hits.end(), p) == hits.end())
            hits.push_back(p);
        // Push that moves the query shape out of this contact.
        btVector3 n = cp.m_normalWorldOnB * (selfIsA ? 1.0f : -1.0f);
        float depth = -cp.getDistance();
        // Just the deepest contact counts: depths 0.02 and 0.05 give a push of 0.05 along the
        // second normal, not a sum.
        if (depth > deepest) {
            deepest = depth;
            push = gl(n) * depth;
        }
        return 0;
    }
    const btCollisionObject* self;
    LayerMask mask;
    QueryTriggers triggers;
    const GameObject* ignore;
    std::vector<Proxy*> hits;
    float deepest = 0;
    glm::vec3 push{0};
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, LayerMask m, const GameObject* ig)
        : ClosestConvexResultCallback(from, to), mask(m), ignore(ig), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(proxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask,
                       QueryTriggers::Ignore, ignore);
    }
    // Only surfaces that face the motion block it: a capsule resting on a floor slides along it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving along x over a floor gives (0, 1, 0) . (1, 0, 0) = 0, which is skipped; a wall
        // facing back gives -1 and blocks. Returning without the base call leaves the closest
        // fraction as it was, so hits farther on still count.
        if (n.dot(dir) > -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    LayerMask mask;
    const GameObject* ignore;
    btVector3 dir;
};

// A capsule between two sphere centres, as a shape and its pose.
struct CapsuleQuery {
    std::unique_ptr<btCapsuleShape> shape;
    btTransform pose;
    CapsuleQuery(glm::vec3 p1, glm::vec3 p2, float radius) {
        // Bullet's capsule stands along Y, and its height is the distance between the sphere
        // centres, caps left out. Centres at y 0.3 and 1.5 give height 1.2 and origin y 0.9.
        // Coinciding centres give no axis, so the rotation stays identity and the shape is in
        // effect a sphere.
        glm::vec3 axis = p2 - p1;
        float len = glm::length(axis);
        shape = std::make_unique<btCapsuleShape>(radius, len);
        glm::quat q(1, 0, 0, 0);
        if (len > 1e-6f) q = fromUp(axis / len);
        pose = xf((p1 + p2) * 0.5f, q);
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
    // The direction need not be of unit length; one too short to give a heading means no hit,
    // before a sync is paid for.
    float len = glm::length(direction);
    if (len < 1e-8f || maxDistance <= 0) return std::nullopt;
    syncForQuery();
    glm::vec3 end = origin + direction / len * maxDistance;
    RayCallback cb(bt(origin), bt(end), mask, triggers);
    impl_->world.rayTest(bt(origin), bt(end), cb);
    if (!cb.hasHit()) return std::nullopt;
    // The ray is maxDistance long, so the fraction converts directly: 0.25 of 20 m is 5 m.
    return makeHit(proxyOf(cb.m_collisionObject), gl(cb.m_hitPointWorld), gl(cb.m_hitNormalWorld),
                   cb.m_closestHitFraction * maxDistance);
}

// Tests a temporary object that is not added to the world. Contacts are gathered per body, so a
// touched body contributes all its colliders.
std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers, const GameObject* ignore) {
    syncForQuery();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(xf(center, glm::quat(1, 0, 0, 0)));
    OverlapCallback cb(&probe, mask, triggers, ignore);
    impl_->world.contactTest(&probe, cb);
    std::vector<Collider*> out;
    for (Proxy* p : cb.hits)
        for (Collider* c : p->colliders) out.push_back(c);
    return out;
}

bool PhysicsWorld::checkSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                               const GameObject* ignore) {
    return !overlapSphere(center, radius, mask, triggers, ignore).empty();
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(glm::vec3 p1, glm::vec3 p2, float radius,
                                                    glm::vec3 direction, float maxDistance, LayerMask mask,
                                                    const GameObject* ignore) {
    float len = glm::length(direction);
    if (len < 1e-8f || maxDistance <= 0) return std::nullopt;
    syncForQuery();
    CapsuleQuery q(p1, p2, radius);
    btTransform to = q.pose;
    to.setOrigin(q.pose.getOrigin() + bt(direction / len * maxDistance));
    SweepCallback cb(q.pose.getOrigin(), to.getOrigin(), mask, ignore);
    impl_->world.convexSweepTest(q.shape.get(), q.pose, to, cb, 0.0f);
    if (!cb.hasHit()) return std::nullopt;
    return makeHit(proxyOf(cb.m_hitCollisionObject), gl(cb.m_hitPointWorld), gl(cb.m_hitNormalWorld),
                   cb.m_closestHitFraction * maxDistance);
}

// Returns the offset that clears the deepest contact, or zero when nothing solid is touched. Other
// contacts may remain once it is applied, so a corner can take several calls.
glm::vec3 PhysicsWorld::capsuleDepenetration(glm::vec3 p1, glm::vec3 p2, float radius, LayerMask mask,
                                             const GameObject* ignore) {
    syncForQuery();
    CapsuleQuery q(p1, p2, radius);
    btCollisionObject probe;
    probe.setCollisionShape(q.shape.get());
    probe.setWorldTransform(q.pose);
    OverlapCallback cb(&probe, mask, QueryTriggers::Ignore, ignore);
    impl_->world.contactTest(&probe, cb);
    return cb.push;
}

namespace {
bool overlaps(const Bounds& a, const Bounds& b) {
    return !(a.max.x < b.min.x || a.min.x > b.max.x || a.max.y < b.min.y || a.min.y > b.max.y ||
             a.max.z < b.min.z || a.min.z > b.max.z);
}
// A body at rest cuts its footprint out of the walkable floor whatever its height: raised to a
// pillar, a low box is not a step walkers climb over.
void appendPillar(const Bounds& b, std::vector<glm::vec3>& v, std::vector<int>& idx) {
    constexpr float kPillar = 2.5f;  // m, taller than any walker
    // A box from y 0 to 0.4 rises to 2.5, while one 3 m tall keeps its own top.
    const glm::vec3 lo = b.min, hi{b.max.x, std::max(b.max.y, b.min.y + kPillar), b.max.z};
    const int base = int(v.size());
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
        for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]}) idx.push_back(base + t);
}
}  // namespace

// Appends the triangles of static solids and of resting carving bodies on the masked layers. An
// invalid area means no limit; otherwise a collider whose box misses it is left out, and one that
// overlaps goes in whole. Nothing syncs here, so changes still queued are not seen.
void PhysicsWorld::staticGeometry(LayerMask mask, const Bounds& area, std::vector<glm::vec3>& vertices,
                                  std::vector<int>& indices) const {
    for (auto& [k, p] : impl_->solids) {
        if (!p->navSolid() || !inMask(mask, p->key->layer)) continue;
        if (p->carving) {
            if (area.valid() && !overlaps(p->bounds, area)) continue;
            appendPillar(p->bounds, vertices, indices);
            continue;
        }
        for (Collider* c : p->colliders) {
            if (area.valid()) {
                Bounds b = c->worldBounds();
                if (b.max.x < area.min.x || b.min.x > area.max.x || b.max.y < area.min.y ||
                    b.min.y > area.max.y || b.max.z < area.min.z || b.min.z > area.max.z)
                    continue;
            }
            c->appendTriangles(vertices, indices);
        }
    }
}

Bounds PhysicsWorld::staticBounds(LayerMask mask) const {
    Bounds out{glm::vec3(1), glm::vec3(-1)};
    for (auto& [k, p] : impl_->solids)
        if (p->navSolid() && inMask(mask, p->key->layer) && p->bounds.valid())
            out = out.valid() ? out.merged(p->bounds) : p->bounds;
    return out;
}

// Syncs first so that moves made since the last sync are in the list, then hands it over and
// leaves an empty one, so a change is reported once.
std::vector<StaticChange> PhysicsWorld::takeStaticChanges() {
    sync();
    return std::exchange(impl_->staticChanges, {});
}

}  // namespace qm
