/*
 * Makes the meshes a body is drawn from, each in its own local space for the renderer to place on
 * a joint. Two builders add to Mesh's primitives: one stretches a copy of a unit sphere, the other
 * skins a column of elliptic rings. The first call to get() builds the whole set, and later calls
 * return that same set.
 */
#include "engine/render/HumanoidShapes.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

namespace qm {

// Fills a new mesh, because Mesh::sphere hands out a cached one: `hand` and `feature` below both
// start from sphere(1, 6). The radii must be above zero, as the normals are divided by them.
MeshPtr HumanoidShapes::ellipsoid(glm::vec3 radii, int segments) {
    auto m = std::make_shared<Mesh>();
    const MeshPtr unit = Mesh::sphere(1, segments);
    m->indices = unit->indices;
    m->vertices.reserve(unit->vertices.size());
    for (Vertex v : unit->vertices) {
        v.position *= radii;
        v.normal = glm::normalize(v.normal / radii);
        m->vertices.push_back(v);
    }
    return m;
}

// Needs at least two profile points, in rising y: the v coordinate divides by rings - 1.
MeshPtr HumanoidShapes::lathe(const std::vector<glm::vec3>& profile, int segments) {
    auto m = std::make_shared<Mesh>();
    const int rings = int(profile.size());
    for (int r = 0; r < rings; ++r) {
        // The slope is measured between the rings on either side; an end ring stands in for its
        // own lacking neighbour.
        const glm::vec3 a = profile[size_t(std::max(r - 1, 0))], b = profile[size_t(std::min(r + 1, rings - 1))];
        const glm::vec3 p = profile[size_t(r)];
        const float dy = std::max(b.x - a.x, 1e-4f);
        // The first and last columns coincide, so that u can end at 1 instead of wrapping back to
        // 0.
        for (int s = 0; s <= segments; ++s) {
            const float th = float(s) / float(segments) * glm::two_pi<float>();
            const float sx = std::sin(th), cz = std::cos(th);
            // The surface's slope along the profile tilts the ring's normal up or down.
            const glm::vec3 across(sx / std::max(p.y, 1e-4f), 0, cz / std::max(p.z, 1e-4f));
            // At y 0.17 of the torso the half width grows by 0.035 over 0.21 between the
            // neighbours, so the side normal tips down by 1 in 6.
            const float slope = -((b.y - a.y) * sx * sx / std::max(p.y, 1e-4f) +
                                  (b.z - a.z) * cz * cz / std::max(p.z, 1e-4f)) /
                                dy;
            const glm::vec3 n = glm::normalize(glm::vec3(across.x, slope, across.z));
            m->vertices.push_back({{sx * p.y, p.x, cz * p.z}, n, {float(s) / float(segments), float(r) / float(rings - 1)}});
        }
    }
    // Wound along the normals, as every mesh is (see Mesh.h).
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vertex &va = m->vertices[a], &vb = m->vertices[b], &vc = m->vertices[c];
        const glm::vec3 n = va.normal + vb.normal + vc.normal;
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::length(face) < 1e-12f) return;  // the closed ends' collapsed rings
        if (glm::dot(face, n) < 0) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto i = std::uint32_t(r * (segments + 1) + s), j = i + std::uint32_t(segments + 1);
            triangle(i, j, i + 1);
            triangle(i + 1, j, j + 1);
        }
    return m;
}

const HumanoidShapes& HumanoidShapes::get() {
    // A local static is initialised once, even if several threads arrive together.
    static const HumanoidShapes shapes = [] {
        HumanoidShapes s;
        s.pelvis = ellipsoid({0.158f, 0.11f, 0.108f}, 10);
        // From under the waist (the spine joint at 0) to the base of the neck: chest, shoulders'
        // slope, and the taper to the waist.
        s.torso = lathe({{-0.06f, 0.0f, 0.0f},
                         {-0.055f, 0.09f, 0.07f},
                         {-0.03f, 0.138f, 0.098f},
                         {0.06f, 0.14f, 0.1f},
                         {0.17f, 0.158f, 0.112f},
                         {0.27f, 0.175f, 0.12f},
                         {0.35f, 0.182f, 0.115f},
                         {0.4f, 0.172f, 0.1f},
                         {0.43f, 0.14f, 0.082f},
                         {0.455f, 0.085f, 0.06f},
                         {0.47f, 0.0f, 0.0f}},
                        14);
        s.neck = Mesh::capsule(0.046f, 0.15f, 8);
        s.head = ellipsoid({0.083f, 0.108f, 0.098f}, 12);
        s.feature = Mesh::sphere(1, 6);
        // Wider than the head (0.091 against 0.083), and still so when the renderer shrinks it by
        // 0.96 to 0.087.
        s.hairCap = ellipsoid({0.091f, 0.092f, 0.106f}, 12);
        s.hairLong = ellipsoid({0.088f, 0.12f, 0.05f}, 8);
        s.ponytail = Mesh::capsule(0.03f, 0.17f, 6);
        s.beard = ellipsoid({0.072f, 0.05f, 0.06f}, 8);
        s.upperArm = Mesh::capsule(0.048f, 0.32f, 8);
        s.forearm = Mesh::capsule(0.04f, 0.28f, 8);
        s.hand = ellipsoid({0.024f, 0.046f, 0.038f}, 6);
        s.thigh = Mesh::capsule(0.075f, 0.5f, 8);
        s.shin = Mesh::capsule(0.055f, 0.47f, 8);
        // Centred on its own middle, so the renderer shifts it by half of heel plus toe.
        s.shoe = Mesh::roundedBox({0.1f, kShoeHeight, kShoeToe - kShoeHeel}, 0.035f, 2);
        return s;
    }();
    return shapes;
}

}  // namespace qm
