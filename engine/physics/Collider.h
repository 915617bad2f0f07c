#pragma once
// A collision shape on a game object. Without a Rigidbody on the same object the collider is
// static (it may still be moved; the physics step follows its transform). The colliders of one
// object form one body; a trigger collider is its own volume and reports enter and exit to the
// components of both objects instead of colliding. Switching a collider off (setEnabled(false)
// or deactivating its object) takes it out of the world at once.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btCollisionShape;

namespace qm {

class PhysicsWorld;

struct Bounds {
    glm::vec3 min{0}, max{0};
    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    Bounds merged(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 c);

    // The shape as world-space triangles (the navigation bake's input); round shapes are
    // approximated by their boxes.
    virtual void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;
    Bounds worldBounds() const;

    // Physics internals: a new Bullet shape in the object's unscaled local space, centre
    // excluded. A dynamic body asks for a convex shape.
    virtual btCollisionShape* createShape(bool dynamic) const = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void changed();  // a shape field moved: rebuild the body
    // Box corners (local, centre included) for the triangle helpers.
    void appendBox(glm::vec3 halfExtents, std::vector<glm::vec3>& v, std::vector<int>& idx) const;

private:
    bool isTrigger_ = false;
    glm::vec3 center_{0};
};

}  // namespace qm
