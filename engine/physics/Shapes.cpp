// The concrete colliders: their Bullet shapes and their triangles.
#include <algorithm>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace qm {
namespace {
using bullet::bt;

// A concave mesh shape that owns the triangles it points into.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

void BoxCollider::setSize(glm::vec3 s) {
    size_ = glm::max(s, glm::vec3(0));
    changed();
}
void BoxCollider::appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    appendBox(size_ * 0.5f, v, idx);
}
btCollisionShape* BoxCollider::createShape(bool) const {
    return new btBoxShape(bt(size_ * 0.5f));
}

void SphereCollider::setRadius(float r) {
    radius_ = std::max(r, 0.0f);
    changed();
}
void SphereCollider::appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    appendBox(glm::vec3(radius_), v, idx);
}
btCollisionShape* SphereCollider::createShape(bool) const {
    return new btSphereShape(radius_);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::max(r, 0.0f);
    changed();
}
void CapsuleCollider::setHeight(float h) {
    height_ = std::max(h, 0.0f);
    changed();
}
void CapsuleCollider::setDirection(Axis a) {
    direction_ = a;
    changed();
}
void CapsuleCollider::appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    glm::vec3 h(radius_);
    h[int(direction_)] = std::max(height_ * 0.5f, radius_);
    appendBox(h, v, idx);
}
btCollisionShape* CapsuleCollider::createShape(bool) const {
    float cyl = std::max(height_ - 2 * radius_, 0.0f);  // the solver's height excludes the caps
    switch (direction_) {
        case Axis::X:
            return new btCapsuleShapeX(radius_, cyl);
        case Axis::Z:
            return new btCapsuleShapeZ(radius_, cyl);
        default:
            return new btCapsuleShape(radius_, cyl);
    }
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    indices_.resize(indices_.size() / 3 * 3);
    changed();
}
void MeshCollider::setConvex(bool on) {
    convex_ = on;
    changed();
}
void MeshCollider::appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    glm::mat4 m = transform().localToWorld();
    int base = int(v.size());
    for (const glm::vec3& p : vertices_) v.push_back(glm::vec3(m * glm::vec4(p + center(), 1)));
    auto valid = [&](int i) { return i >= 0 && i < int(vertices_.size()); };
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (valid(a) && valid(b) && valid(c)) idx.insert(idx.end(), {base + a, base + b, base + c});
    }
}
btCollisionShape* MeshCollider::createShape(bool dynamic) const {
    if (convex_ || dynamic || indices_.size() < 3) {
        auto* hull = new btConvexHullShape();
        for (const glm::vec3& p : vertices_) hull->addPoint(bt(p), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        auto at = [&](size_t k) {
            int n = indices_[k];
            return n >= 0 && n < int(vertices_.size()) ? bt(vertices_[size_t(n)]) : btVector3(0, 0, 0);
        };
        mesh->addTriangle(at(i), at(i + 1), at(i + 2));
    }
    return new OwnedMeshShape(std::move(mesh));
}

}  // namespace qm
