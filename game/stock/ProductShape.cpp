#include "game/stock/ProductShape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/stock/ProductPrint.h"

namespace qm::product_shape {

namespace {
using namespace product_print;

// Texture coordinates of a pixel position (the renderer puts v = 1 on the picture's top row).
glm::vec2 uvAt(float px, float py, float w, float h) {
    return {px / w, 1 - py / h};
}

struct Grid {
    int nx, ny;
    std::vector<glm::vec3> p;
    glm::vec3& at(int i, int j) { return p[size_t(j * (nx + 1) + i)]; }
};

// Quads of a grid of points as triangles with normals from the neighbouring points, turned to
// the side `out` points to; uv from `uv(i, j)`.
template <class Uv>
void addGrid(Mesh& m, Grid& g, glm::vec3 out, Uv uv) {
    auto normal = [&](int i, int j) {
        const glm::vec3 du = g.at(std::min(i + 1, g.nx), j) - g.at(std::max(i - 1, 0), j);
        const glm::vec3 dv = g.at(i, std::min(j + 1, g.ny)) - g.at(i, std::max(j - 1, 0));
        glm::vec3 n = glm::normalize(glm::cross(du, dv));
        return glm::dot(n, out) < 0 ? -n : n;
    };
    auto vertex = [&](int i, int j) { return Vertex{g.at(i, j), normal(i, j), uv(i, j)}; };
    for (int j = 0; j < g.ny; ++j)
        for (int i = 0; i < g.nx; ++i) {
            m.addTriangle(vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1));
            m.addTriangle(vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1));
        }
}
}  // namespace

MeshPtr pack() {
    static const MeshPtr mesh = [] {
        auto m = std::make_shared<Mesh>();
        const glm::vec3 h = kPackSize * 0.5f;
        const float crimp = kPackSize.y * float(kPackCrimp) / float(kPackH);
        const float seam = 0.0015f;  // half the crimped strip's thickness
        const float sheetW = 2.0f * kPackFaceW;
        // The foil between the crimps: full thickness in the middle, pinched to the seam at the ends.
        const int nx = 1, ny = 3;  // few triangles: a full shop holds a few hundred packs
        const float xs[] = {-h.x, h.x};
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f;  // front at -Z, back at +Z
            Grid g{nx, ny, std::vector<glm::vec3>(size_t((nx + 1) * (ny + 1)))};
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) {
                    const float v = float(j) / float(ny);
                    const float y = -h.y + crimp + v * (kPackSize.y - 2 * crimp);
                    // sin(pi) is a hair below zero in floats: clamped, or its root is NaN.
                    const float arch = std::max(0.0f, std::sin(glm::pi<float>() * v));
                    const float puff = std::pow(arch, 0.4f);
                    g.at(i, j) = {xs[i], y, sign * (seam + (h.z - seam) * puff)};
                }
            addGrid(*m, g, {0, 0, sign}, [&](int i, int j) {
                const float fx = float(i) / float(nx), fy = 1 - float(j) / float(ny);  // fy 0 at the top
                const float px =
                    side == 0 ? fx * float(kPackFaceW) : float(kPackFaceW) + (1 - fx) * float(kPackFaceW);
                return uvAt(px, float(kPackCrimp) + fy * float(kPackH - 2 * kPackCrimp), sheetW,
                            float(kPackH));
            });
            // The folded sides join the front's edge to the back's: the print's edge colour.
            if (side == 1) {
                for (int edge = 0; edge < 2; ++edge) {
                    const int i = edge == 0 ? 0 : nx;
                    for (int j = 0; j < ny; ++j) {
                        const float y0 = g.at(i, j).y, y1 = g.at(i, j + 1).y;
                        const float z0 = g.at(i, j).z, z1 = g.at(i, j + 1).z;
                        const glm::vec3 n{edge == 0 ? -1.0f : 1.0f, 0, 0};
                        const float px = edge == 0 ? 2.0f : float(kPackFaceW) - 2.0f;
                        const glm::vec2 uv0 = uvAt(px, float(kPackH) * 0.5f, sheetW, float(kPackH));
                        m->addTriangle({{xs[i], y0, -z0}, n, uv0}, {{xs[i], y0, z0}, n, uv0},
                                       {{xs[i], y1, z1}, n, uv0});
                        m->addTriangle({{xs[i], y0, -z0}, n, uv0}, {{xs[i], y1, z1}, n, uv0},
                                       {{xs[i], y1, -z1}, n, uv0});
                    }
                }
            }
        }
        // The crimped strips at both ends, front and back showing the crimp rows (their thin edges
        // are never seen).
        for (int end = 0; end < 2; ++end) {
            const float y0 = end == 0 ? h.y - crimp : -h.y, y1 = end == 0 ? h.y : -h.y + crimp;
            const float r0 = end == 0 ? 0 : float(kPackH - kPackCrimp), r1 = r0 + float(kPackCrimp);
            auto uvFront = [&](float x, float y, bool back) {
                const float fx = (x + h.x) / kPackSize.x, fy = (y1 - y) / (y1 - y0);
                const float px =
                    back ? float(kPackFaceW) + (1 - fx) * float(kPackFaceW) : fx * float(kPackFaceW);
                return uvAt(px, r0 + fy * (r1 - r0), sheetW, float(kPackH));
            };
            for (int side = 0; side < 2; ++side) {
                const float z = side == 0 ? -seam : seam;
                const glm::vec3 n{0, 0, side == 0 ? -1.0f : 1.0f};
                const bool back = side == 1;
                m->addTriangle({{-h.x, y0, z}, n, uvFront(-h.x, y0, back)},
                               {{h.x, y0, z}, n, uvFront(h.x, y0, back)},
                               {{h.x, y1, z}, n, uvFront(h.x, y1, back)});
                m->addTriangle({{-h.x, y0, z}, n, uvFront(-h.x, y0, back)},
                               {{h.x, y1, z}, n, uvFront(h.x, y1, back)},
                               {{-h.x, y1, z}, n, uvFront(-h.x, y1, back)});
            }
        }
        return MeshPtr(std::move(m));
    }();
    return mesh;
}

MeshPtr cardBox() {
    static const MeshPtr mesh = [] {
        auto m = std::make_shared<Mesh>();
        const glm::vec3 h = kCardBoxSize * 0.5f;
        const float w = float(kBoxW), H = float(kBoxH), face = float(kBoxFaceH), half = w * 0.5f;
        // Each face's picture rectangle: min and max pixel corners (top-left, bottom-right).
        const glm::vec2 front0{0, 0}, front1{w, face}, side0{0, face}, side1{half, H}, top0{half, face},
            top1{w, H};
        // uv0 at the quad's first corner (bottom-left seen from outside), uv1 at the third.
        auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, glm::vec2 p0,
                        glm::vec2 p1) {
            m->addQuad(a, b, c, d, n, uvAt(p0.x, p1.y, w, H), uvAt(p1.x, p0.y, w, H));
        };
        quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 0, -1}, front0,
             front1);
        quad({h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {0, 0, 1}, front0,
             front1);
        quad({h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {1, 0, 0}, side0, side1);
        quad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {-1, 0, 0}, side0,
             side1);
        quad({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 1, 0}, top0, top1);
        quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {0, -1, 0}, side0,
             side1);
        return MeshPtr(std::move(m));
    }();
    return mesh;
}

}  // namespace qm::product_shape
