#pragma once
#include "engine/physics/Collider.h"

namespace qm {

// A box of `size` metres (full edge lengths, before the object's scale).
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 s);

    void appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const override;
    btCollisionShape* createShape(bool dynamic) const override;

private:
    glm::vec3 size_{1};
};

}  // namespace qm
