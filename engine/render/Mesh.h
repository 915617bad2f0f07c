#pragma once
// A triangle mesh on the CPU: what procedural art is built from. Meshes are shared and
// immutable once made; the GPU backend uploads each one once, keyed by `id()`.
//
// Winding: every triangle (a, b, c) satisfies dot(cross(b - a, c - a), normal) > 0 in our
// left-handed world; the GL backend accounts for the handedness flip.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace qm {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

class Mesh {
public:
    Mesh();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint64_t id() const { return id_; }
    size_t triangleCount() const { return indices.size() / 3; }
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Builders, centred on the origin unless noted. Sizes in metres; flat faces larger than a
    // metre are split into metre cells. Each call with the same
    // arguments returns the same shared mesh, so repeated props batch together.
    static std::shared_ptr<const Mesh> box(glm::vec3 size = glm::vec3(1));
    // A box whose edges are rounded with `radius` (clamped to half the smallest side).
    static std::shared_ptr<const Mesh> roundedBox(glm::vec3 size, float radius, int segments = 3);
    // Along Y, base at -height/2.
    static std::shared_ptr<const Mesh> cylinder(float radius, float height, int segments = 16);
    // Along Y; total height includes both hemispheres.
    static std::shared_ptr<const Mesh> capsule(float radius, float height, int segments = 12);
    static std::shared_ptr<const Mesh> sphere(float radius, int segments = 12);
    // Facing +Y (a floor), `size` along X and Z; uv repeats `tiles` times.
    static std::shared_ptr<const Mesh> plane(glm::vec2 size, glm::vec2 tiles = glm::vec2(1));
    // Facing -Z (seen by a camera looking along +Z), `size` along X and Y.
    static std::shared_ptr<const Mesh> quad(glm::vec2 size = glm::vec2(1));

    // Appends a flat quad a-b-c-d (counter-clockwise seen from the side `normal` points to).
    void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec2 uv0 = {0, 0},
                 glm::vec2 uv1 = {1, 1});
    // The same quad split into a grid of cells no larger than `maxCell` metres, so that per-vertex
    // lighting resolves across big faces (walls, floors).
    void addGridQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal, glm::vec2 uv0,
                     glm::vec2 uv1, float maxCell = 1.0f);
    // Appends a box of `size` centred at `centre` (as `box` builds it), so that many still boxes of
    // one look can be drawn as one mesh; with `uvInMetres` each face's uv is its extent in metres,
    // for a texture that repeats at a fixed size however long the box.
    void addBox(glm::vec3 centre, glm::vec3 size, bool uvInMetres = false);
    // Appends a triangle, reordering it if needed so that it winds along its vertex normals.
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

private:
    std::uint64_t id_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace qm
