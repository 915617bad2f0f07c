#pragma once
#include "engine/physics/Collider.h"

namespace qm {

// A capsule along a local axis; `height` is the full height, caps included.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    float height() const { return height_; }
    Axis direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(Axis a);

    void appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const override;
    btCollisionShape* createShape(bool dynamic) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace qm
