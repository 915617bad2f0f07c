/*
 * Builds triangle meshes, either piece by piece through the add methods or as whole primitives
 * centred on the origin. The primitives go through a cache keyed by their dimensions, so equal
 * requests share one mesh, and a change to it shows for every holder. The add methods take a
 * normal with their corners and order the indices so that the triangle's cross product agrees with
 * it, which frees callers from minding the winding. Spheres and capsules share one builder with a
 * fixed winding of its own.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>

namespace qm {

namespace {
// Atomic, so meshes constructed on different threads at once still draw different ids.
std::atomic<std::uint64_t> g_nextMeshId{1};

enum class Kind { Box, RoundedBox, Cylinder, Capsule, Sphere, Plane, Quad };
using Key = std::tuple<Kind, float, float, float, float, float, int>;

// Runs `build` only when the key is new. Everything that shapes the geometry must be in the key,
// or a request would get a mesh made for other values.
template <class Build>
MeshPtr cached(const Key& key, Build build) {
    // A static in a template exists once per `Build` type, so each factory's lambda has its own
    // map. The map holds a reference to each mesh, which therefore lives on after its users let
    // go.
    static std::map<Key, MeshPtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = std::make_shared<Mesh>();
    build(*m);
    return cache.emplace(key, std::move(m)).first->second;
}

// A lat-long sphere split at the equator; the upper half is lifted by `lift` (capsules).
void addRoundBody(Mesh& m, float radius, float lift, int segments) {
    // 7 segments give 3 * 2 = 6 rings, 10 give 10.
    int rings = std::max(2, segments / 2) * 2;  // even, so the equator is a ring
    int seg = std::max(3, segments);
    float total = 2 * radius + lift;
    auto base = std::uint32_t(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / float(rings);
        float phi = v * glm::pi<float>();  // 0 at the top
        float y = std::cos(phi) * radius;
        float ring = std::sin(phi) * radius;
        float dy = (r <= rings / 2) ? lift * 0.5f : -lift * 0.5f;
        for (int s = 0; s <= seg; ++s) {
            float u = float(s) / float(seg);
            float th = u * glm::two_pi<float>();
            glm::vec3 n(std::sin(th) * std::sin(phi), std::cos(phi), std::cos(th) * std::sin(phi));
            glm::vec3 p(std::sin(th) * ring, y + dy, std::cos(th) * ring);
            // v follows the height, not the angle, so a texture runs evenly over a capsule's
            // straight part; it is 1 at the top.
            m.vertices.push_back({p, n, {u, (p.y + total * 0.5f) / total}});
        }
        if (lift > 0 && r == rings / 2) {  // duplicate the equator for the straight part
            for (int s = 0; s <= seg; ++s) {
                // Each push lengthens the list by one, so the same distance from the end steps
                // along the ring just written.
                Vertex vtx = m.vertices[m.vertices.size() - size_t(seg + 1)];
                vtx.position.y -= lift;
                vtx.uv.y = (vtx.position.y + total * 0.5f) / total;
                m.vertices.push_back(vtx);
            }
        }
    }
    // The doubled equator adds one row of quads, the straight wall between the two halves.
    int rows = rings + (lift > 0 ? 1 : 0);
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < seg; ++s) {
            // a and b lie on this ring with c and d below them; a, c, b then turns outward.
            std::uint32_t a = base + std::uint32_t(r * (seg + 1) + s), b = a + 1;
            std::uint32_t c = a + std::uint32_t(seg + 1), d = c + 1;
            // Skip the triangles that collapse at the poles.
            if (glm::distance(m.vertices[a].position, m.vertices[b].position) > 1e-7f)
                m.indices.insert(m.indices.end(), {a, c, b});
            if (glm::distance(m.vertices[c].position, m.vertices[d].position) > 1e-7f)
                m.indices.insert(m.indices.end(), {b, c, d});
        }
}
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {
}

// Starts from a real vertex, since starting from zero would stretch the bounds of an off-centre
// mesh to the origin. An empty mesh gives zero. Every call walks all the vertices.
glm::vec3 Mesh::boundsMin() const {
    glm::vec3 lo(0);
    if (!vertices.empty()) lo = vertices[0].position;
    for (auto& v : vertices) lo = glm::min(lo, v.position);
    return lo;
}

glm::vec3 Mesh::boundsMax() const {
    glm::vec3 hi(0);
    if (!vertices.empty()) hi = vertices[0].position;
    for (auto& v : vertices) hi = glm::max(hi, v.position);
    return hi;
}

// The three vertices are appended unshared. With normals of +Y and corners at the origin, +X and
// +Z, the cross product points to -Y, so the last two indices are swapped.
void Mesh::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto base = std::uint32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    glm::vec3 n = a.normal + b.normal + c.normal;
    bool flip = glm::dot(glm::cross(b.position - a.position, c.position - a.position), n) < 0;
    indices.insert(indices.end(), {base, flip ? base + 2 : base + 1, flip ? base + 1 : base + 2});
}

// Corners go round the edge, with uv0 at a and uv1 at c. The flip is decided on a, b, c alone and
// used for both halves, so the quad should be flat.
void Mesh::addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, glm::vec2 uv0,
                   glm::vec2 uv1) {
    auto base = std::uint32_t(vertices.size());
    vertices.push_back({a, n, {uv0.x, uv0.y}});
    vertices.push_back({b, n, {uv1.x, uv0.y}});
    vertices.push_back({c, n, {uv1.x, uv1.y}});
    vertices.push_back({d, n, {uv0.x, uv1.y}});
    bool flip = glm::dot(glm::cross(b - a, c - a), n) < 0;
    if (flip)
        indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::addGridQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, glm::vec2 uv0,
                       glm::vec2 uv1, float maxCell) {
    // The small subtraction keeps rounding from adding a cell: a ratio of 4.00001 still gives 4.
    // Past 64 cells along an edge, the cells grow larger than maxCell, which must be above zero.
    int nu = std::clamp(int(std::ceil(glm::distance(a, b) / maxCell - 1e-4f)), 1, 64);
    int nv = std::clamp(int(std::ceil(glm::distance(a, d) / maxCell - 1e-4f)), 1, 64);
    if (nu == 1 && nv == 1) return addQuad(a, b, c, d, n, uv0, uv1);
    auto base = std::uint32_t(vertices.size());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            float u = float(i) / float(nu), v = float(j) / float(nv);
            // The far edge is mixed from d to c, because the corners run round the quad and d lies
            // opposite a.
            glm::vec3 p = glm::mix(glm::mix(a, b, u), glm::mix(d, c, u), v);
            vertices.push_back({p, n, glm::mix(uv0, uv1, glm::vec2(u, v))});
        }
    bool flip = glm::dot(glm::cross(b - a, c - a), n) < 0;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // p0 to p3 go round the cell in the same order as a to d, so one flip test serves the
            // whole grid.
            std::uint32_t p0 = base + std::uint32_t(j * (nu + 1) + i), p1 = p0 + 1;
            std::uint32_t p3 = p0 + std::uint32_t(nu + 1), p2 = p3 + 1;
            if (flip)
                indices.insert(indices.end(), {p0, p2, p1, p0, p3, p2});
            else
                indices.insert(indices.end(), {p0, p1, p2, p0, p2, p3});
        }
}

// Faces share no vertices, so each keeps its own flat normal and the edges stay sharp.
void Mesh::addBox(glm::vec3 centre, glm::vec3 size, bool uvInMetres) {
    const glm::vec3 h = size * 0.5f, c = centre;
    // Each face's uv runs along its right and up: 0..1, or its extent in metres.
    auto uvEnd = [&](float right, float up) { return uvInMetres ? glm::vec2(right, up) : glm::vec2(1); };
    // +X, -X, +Y, -Y, +Z, -Z
    addGridQuad(c + glm::vec3{h.x, -h.y, -h.z}, c + glm::vec3{h.x, -h.y, h.z}, c + glm::vec3{h.x, h.y, h.z},
                c + glm::vec3{h.x, h.y, -h.z}, {1, 0, 0}, {0, 0}, uvEnd(size.z, size.y));
    addGridQuad(c + glm::vec3{-h.x, -h.y, h.z}, c + glm::vec3{-h.x, -h.y, -h.z},
                c + glm::vec3{-h.x, h.y, -h.z}, c + glm::vec3{-h.x, h.y, h.z}, {-1, 0, 0}, {0, 0},
                uvEnd(size.z, size.y));
    // Here b - a is +X and c - a is +X+Z, whose cross product points to -Y, against the normal;
    // the grid quad turns the triangles round. The other five faces are listed the same way.
    addGridQuad(c + glm::vec3{-h.x, h.y, -h.z}, c + glm::vec3{h.x, h.y, -h.z}, c + glm::vec3{h.x, h.y, h.z},
                c + glm::vec3{-h.x, h.y, h.z}, {0, 1, 0}, {0, 0}, uvEnd(size.x, size.z));
    addGridQuad(c + glm::vec3{-h.x, -h.y, h.z}, c + glm::vec3{h.x, -h.y, h.z}, c + glm::vec3{h.x, -h.y, -h.z},
                c + glm::vec3{-h.x, -h.y, -h.z}, {0, -1, 0}, {0, 0}, uvEnd(size.x, size.z));
    addGridQuad(c + glm::vec3{h.x, -h.y, h.z}, c + glm::vec3{-h.x, -h.y, h.z}, c + glm::vec3{-h.x, h.y, h.z},
                c + glm::vec3{h.x, h.y, h.z}, {0, 0, 1}, {0, 0}, uvEnd(size.x, size.y));
    addGridQuad(c + glm::vec3{-h.x, -h.y, -h.z}, c + glm::vec3{h.x, -h.y, -h.z},
                c + glm::vec3{h.x, h.y, -h.z}, c + glm::vec3{-h.x, h.y, -h.z}, {0, 0, -1}, {0, 0},
                uvEnd(size.x, size.y));
}

MeshPtr Mesh::box(glm::vec3 size) {
    return cached({Kind::Box, size.x, size.y, size.z, 0, 0, 0}, [&](Mesh& m) { m.addBox({0, 0, 0}, size); });
}

// The radius is held to half the shortest side, and the limited values go into the key, so 8 and
// 20 segments share a mesh. A radius that ends at zero gives the plain box.
MeshPtr Mesh::roundedBox(glm::vec3 size, float radius, int segments) {
    float r = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
    segments = std::clamp(segments, 1, 8);
    if (r <= 0) return box(size);
    return cached({Kind::RoundedBox, size.x, size.y, size.z, r, 0, segments}, [&](Mesh& m) {
        glm::vec3 h = size * 0.5f;
        glm::vec3 inner = h - glm::vec3(r);
        // Per axis: the rounded band at each end in `segments` steps, the flat middle in one.
        auto coords = [&](float half) {
            // For half 0.05, radius 0.035 and 2 segments: -0.05, -0.0325, -0.015, 0.015, 0.0325,
            // 0.05.
            std::vector<float> c;
            for (int i = 0; i <= segments; ++i) c.push_back(-half + r * float(i) / float(segments));
            for (int i = 0; i <= segments; ++i) c.push_back(half - r + r * float(i) / float(segments));
            return c;
        };
        // Finds the nearest point of the inner box and steps out from it by the radius. That
        // leaves face middles flat, rounds edges and corners, and brings adjoining faces to the
        // same points along their common edge.
        auto project = [&](glm::vec3 p) {
            glm::vec3 in = glm::clamp(p, -inner, inner);
            glm::vec3 d = p - in;
            glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, 1, 0);
            return std::pair{in + n * r, n};
        };
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                int ua = (axis + 1) % 3, va = (axis + 2) % 3;
                auto cu = coords(h[ua]), cv = coords(h[va]);
                for (size_t i = 0; i + 1 < cu.size(); ++i)
                    for (size_t j = 0; j + 1 < cv.size(); ++j) {
                        // When the radius is half a side, the flat middle has no width and its
                        // cells are dropped.
                        if (cu[i + 1] - cu[i] < 1e-7f || cv[j + 1] - cv[j] < 1e-7f) continue;
                        Vertex q[4];
                        float us[4] = {cu[i], cu[i + 1], cu[i + 1], cu[i]};
                        float vs[4] = {cv[j], cv[j], cv[j + 1], cv[j + 1]};
                        for (int k = 0; k < 4; ++k) {
                            glm::vec3 p(0);
                            p[axis] = float(sign) * h[axis];
                            p[ua] = us[k];
                            p[va] = vs[k];
                            auto [pos, n] = project(p);
                            // uv comes from the point on the unrounded face, so it spans 0 to 1 on
                            // each side.
                            q[k] = {pos, n, {us[k] / size[ua] + 0.5f, vs[k] / size[va] + 0.5f}};
                        }
                        // Opposite faces use the same corner order, so one of them would be inside
                        // out without addTriangle's check.
                        m.addTriangle(q[0], q[1], q[2]);
                        m.addTriangle(q[0], q[2], q[3]);
                    }
            }
    });
}

// The segments are limited before the key is made, so 64 and 100 give the same mesh.
MeshPtr Mesh::cylinder(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 64);
    return cached({Kind::Cylinder, radius, height, 0, 0, 0, segments}, [&](Mesh& m) {
        float hy = height * 0.5f;
        for (int s = 0; s < segments; ++s) {
            float t0 = glm::two_pi<float>() * float(s) / float(segments);
            float t1 = glm::two_pi<float>() * float(s + 1) / float(segments);
            glm::vec3 n0(std::sin(t0), 0, std::cos(t0)), n1(std::sin(t1), 0, std::cos(t1));
            float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
            Vertex a{n0 * radius + glm::vec3(0, -hy, 0), n0, {u0, 0}};
            Vertex b{n1 * radius + glm::vec3(0, -hy, 0), n1, {u1, 0}};
            Vertex c{n1 * radius + glm::vec3(0, hy, 0), n1, {u1, 1}};
            Vertex d{n0 * radius + glm::vec3(0, hy, 0), n0, {u0, 1}};
            m.addTriangle(a, b, c);
            m.addTriangle(a, c, d);
            glm::vec3 up(0, 1, 0);
            auto capUv = [](glm::vec3 n) { return glm::vec2(n.x, n.z) * 0.5f + 0.5f; };
            // The caps repeat the rim positions with upright normals; sharing the wall's radial
            // ones would shade the rim as if it were round.
            m.addTriangle({{0, hy, 0}, up, {0.5f, 0.5f}}, {d.position, up, capUv(n0)},
                          {c.position, up, capUv(n1)});
            m.addTriangle({{0, -hy, 0}, -up, {0.5f, 0.5f}}, {a.position, -up, capUv(n0)},
                          {b.position, -up, capUv(n1)});
        }
    });
}

// `height` is from tip to tip: 0.32 with radius 0.048 leaves a straight part of 0.224. A height
// under two radii gives a full sphere, taller than asked.
MeshPtr Mesh::capsule(float radius, float height, int segments) {
    segments = std::clamp(segments, 4, 64);
    float lift = std::max(0.0f, height - 2 * radius);
    return cached({Kind::Capsule, radius, lift, 0, 0, 0, segments},
                  [&](Mesh& m) { addRoundBody(m, radius, lift, segments); });
}

MeshPtr Mesh::sphere(float radius, int segments) {
    segments = std::clamp(segments, 4, 64);
    return cached({Kind::Sphere, radius, 0, 0, 0, 0, segments},
                  [&](Mesh& m) { addRoundBody(m, radius, 0, segments); });
}

// Faces +Y, and uv runs up to `tiles`, so the texture repeats that many times where it wraps.
MeshPtr Mesh::plane(glm::vec2 size, glm::vec2 tiles) {
    return cached({Kind::Plane, size.x, size.y, tiles.x, tiles.y, 0, 0}, [&](Mesh& m) {
        glm::vec2 h = size * 0.5f;
        m.addGridQuad({-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, {0, 1, 0}, {0, 0},
                      tiles);
    });
}

MeshPtr Mesh::quad(glm::vec2 size) {
    return cached({Kind::Quad, size.x, size.y, 0, 0, 0, 0}, [&](Mesh& m) {
        glm::vec2 h = size * 0.5f;
        // Faces -Z, so from the +Z side one sees its back.
        m.addQuad({-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1});
    });
}

}  // namespace qm
