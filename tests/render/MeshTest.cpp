/*
 * Builds each procedural mesh and judges it purely by its geometry: winding against normals,
 * normal length and bounds. A table of builders, each with a name, a make function and an expected
 * size, feeds one parameterised test, which calls make and walks the triangles it returns. The
 * plain tests after it cover what the table does not: sharing of equal meshes, splitting of large
 * faces and clamping of an oversized radius.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

namespace {
using qm::MeshPtr;

struct Builder {
    const char* name;
    std::function<MeshPtr()> make;
    // A zero marks a flat mesh: the plane expects {4, 0, 3} and the quad {2, 1, 0}.
    glm::vec3 size;  // expected bounds extent
};

class MeshBuilders : public testing::TestWithParam<Builder> {};

// Back-face culling draws exactly the triangles whose winding agrees with the normals; one
// reversed triangle is a hole in the prop.
TEST_P(MeshBuilders, TrianglesWindAlongUnitNormalsAndFillTheRequestedSize) {
    MeshPtr m = GetParam().make();
    // An empty mesh would pass both loops below without a single check, so it has to fail here.
    ASSERT_GT(m->triangleCount(), 0u);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const auto& a = m->vertices[m->indices[t]];
        const auto& b = m->vertices[m->indices[t + 1]];
        const auto& c = m->vertices[m->indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length is twice the area. A triangle of zero area therefore gives 0 and fails the
        // strict comparison too.
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Corner normals differ on curved surfaces, so their sum stands for the whole triangle;
        // only the sign counts, so it needs no normalising.
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
            << GetParam().name << " triangle " << t / 3;
    }
    for (const auto& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << GetParam().name;
    glm::vec3 extent = m->boundsMax() - m->boundsMin();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(extent[i], GetParam().size[i], 1e-3f) << GetParam().name << " axis " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Procedural, MeshBuilders,
    testing::Values(Builder{"box",
                            [] {
                                return qm::Mesh::box({1, 2, 3});
                            },
                            {1, 2, 3}},
                    Builder{"wall",
                            [] {
                                return qm::Mesh::box({12, 3.2f, 0.1f});
                            },
                            {12, 3.2f, 0.1f}},
                    Builder{"roundedBox",
                            [] {
                                return qm::Mesh::roundedBox({0.4f, 0.2f, 0.3f}, 0.05f, 3);
                            },
                            {0.4f, 0.2f, 0.3f}},
                    Builder{"cylinder", [] { return qm::Mesh::cylinder(0.5f, 2, 16); }, {1, 2, 1}},
                    Builder{"capsule", [] { return qm::Mesh::capsule(0.25f, 1.5f, 12); }, {0.5f, 1.5f, 0.5f}},
                    Builder{"sphere", [] { return qm::Mesh::sphere(0.5f, 12); }, {1, 1, 1}},
                    Builder{"plane",
                            [] {
                                return qm::Mesh::plane({4, 3}, {4, 3});
                            },
                            {4, 0, 3}},
                    Builder{"quad",
                            [] {
                                return qm::Mesh::quad({2, 1});
                            },
                            {2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, SameArgumentsShareOneMeshSoPropsBatch) {
    // This compares the handles, not the vertices: equal arguments must return the very same mesh,
    // since batches are matched by mesh.
    EXPECT_EQ(qm::Mesh::box({0.2f, 0.3f, 0.04f}), qm::Mesh::box({0.2f, 0.3f, 0.04f}));
    EXPECT_NE(qm::Mesh::box({0.2f, 0.3f, 0.04f}), qm::Mesh::box({0.2f, 0.3f, 0.05f}));
    EXPECT_NE(qm::Mesh::box({1, 1, 1})->id(), qm::Mesh::sphere(0.5f)->id());
}

TEST(Mesh, BigFacesAreSplitIntoMetreCellsAndSmallOnesAreNot) {
    EXPECT_EQ(qm::Mesh::box({0.5f, 0.5f, 0.5f})->triangleCount(), 12u);
    // 12 x 3.2 face -> 12 x 4 cells on each big side.
    auto wall = qm::Mesh::box({12, 3.2f, 0.1f});
    // Two big sides of 48 cells with two triangles each make 192; the narrow faces add more, hence
    // "at least".
    EXPECT_GE(wall->triangleCount(), 2u * (12 * 4) * 2);
    // 3 x 2 cells with two triangles each.
    EXPECT_EQ(qm::Mesh::plane({3, 2})->triangleCount(), 12u);
}

TEST(Mesh, RoundedBoxRadiusIsClampedToHalfTheThinnestSide) {
    // Half of the 0.1 side is 0.05, so a radius of 5 must shrink to that without changing the
    // outer size.
    auto m = qm::Mesh::roundedBox({1, 0.1f, 1}, 5.0f);
    glm::vec3 extent = m->boundsMax() - m->boundsMin();
    EXPECT_NEAR(extent.y, 0.1f, 1e-4f);
    EXPECT_NEAR(extent.x, 1.0f, 1e-4f);
}

}  // namespace
