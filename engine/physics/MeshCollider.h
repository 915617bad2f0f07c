#pragma once
#include "engine/physics/Collider.h"

namespace qm {

// Triangles in the object's local space. On a moving (dynamic) body the mesh collides as its
// convex hull, as concave meshes cannot move in the solver.
class MeshCollider : public Collider {
public:
    void setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    bool convex() const { return convex_; }
    void setConvex(bool on);

    void appendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const override;
    btCollisionShape* createShape(bool dynamic) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
};

}  // namespace qm
