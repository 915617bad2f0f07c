#pragma once
#include "engine/physics/Collider.h"

namespace qm {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    void appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const override;
    btCollisionShape* createShape(bool dynamic) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace qm
