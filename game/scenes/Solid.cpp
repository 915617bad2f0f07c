/*
 * Makes the environment's boxes and deepens the colliders of those that serve as ground.
 */
#include "game/scenes/Solid.h"

#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace qm {

GameObject& solid(Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size, MaterialPtr mat,
                  Transform* parent) {
    GameObject& o = s.createObject(name, parent);
    o.layer = kEnvironmentLayer;
    o.transform().localPosition = pos;
    o.addComponent<MeshRenderer>(Mesh::box(size), std::move(mat));
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

GameObject& ground(GameObject& slab) {
    constexpr float kDepth = 1;  // m
    if (auto* c = slab.getComponent<BoxCollider>()) {
        const glm::vec3 size = c->size();
        c->setSize({size.x, kDepth, size.z});
        // Keeps the collider's top level with the slab's: for a slab 0.2 thick the centre is 0.1 -
        // 0.5 = -0.4, so it spans -0.9 to 0.1.
        c->setCenter({0, size.y / 2 - kDepth / 2, 0});
    }
    return slab;
}

}  // namespace qm
