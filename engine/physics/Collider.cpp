/*
 * Reports collider edits to the physics world and turns box shapes into world-space triangles. A
 * new trigger flag or centre goes through changed(), which passes it on while the component is
 * live. Enabling reports the collider too, and disabling has the world take it out.
 */
#include "engine/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    changed();
}

void Collider::setCenter(glm::vec3 c) {
    center_ = c;
    changed();
}

void Collider::onEnable() {
    engine().service<PhysicsWorld>().colliderChanged(*this);
}

void Collider::onDisable() {
    if (auto* w = engine().findService<PhysicsWorld>()) w->colliderDisabled(*this);
}

void Collider::changed() {
    // A disabled collider is reported by onEnable later, with whatever fields it has by then.
    if (!isActiveAndEnabled()) return;
    if (auto* w = engine().findService<PhysicsWorld>()) w->colliderChanged(*this);
}

Bounds Collider::worldBounds() const {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    appendTriangles(v, idx);
    // With min above max, valid() is false, which lets callers tell a shape without triangles from
    // a real box.
    if (v.empty()) return {glm::vec3(1), glm::vec3(-1)};
    Bounds b{v[0], v[0]};
    for (const glm::vec3& p : v) b = b.merged({p, p});
    return b;
}

void Collider::appendBox(glm::vec3 h, std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    glm::mat4 m = glm::translate(transform().localToWorld(), center_);
    int base = int(v.size());
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        v.push_back(glm::vec3(m * glm::vec4(c, 1)));
    }
    // Each face as two triangles wound so that their normal points out (the bake reads the
    // winding to tell floors from ceilings).
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    static const glm::vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    glm::mat3 nm = glm::mat3(m);
    for (int f = 0; f < 6; ++f) {
        int a = base + faces[f][0], b = base + faces[f][1], c = base + faces[f][2], d = base + faces[f][3];
        glm::vec3 n = nm * normals[f];
        // A mirroring scale such as (-1, 1, 1) reverses the winding, so each face is tested
        // against its transformed normal, and b and c swap places when the two disagree.
        bool flip = glm::dot(glm::cross(v[size_t(b)] - v[size_t(a)], v[size_t(c)] - v[size_t(a)]), n) < 0;
        if (flip) {
            idx.insert(idx.end(), {a, c, b, a, d, c});
        } else {
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    }
}

}  // namespace qm
