#pragma once
// A prop modelled in Blender and shipped as glTF 2.0 binary (content/models/<name>.glb): its
// meshes with their materials, each at its node's transform, in our left-handed world. Parsed
// once by ModelLibrary and shared by every renderer that names it, so copies of a prop batch
// into one instanced draw like any procedural mesh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qm {

struct ModelPart {
    MeshPtr mesh;
    MaterialPtr material;
    glm::mat4 local{1};  // from the model's origin
};

struct Model {
    std::vector<ModelPart> parts;

    size_t triangleCount() const;

    // Limits on what a file may ask of us; a file over them is refused, not truncated.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr std::size_t kMaxVertices = 100000;
    static constexpr int kMaxTextureSide = 1024;

    // glTF 2.0 binary: triangles with positions and normals (texture coordinates optional),
    // base colour factor and texture, emission, alpha blending. Buffers and images must be inside
    // the file (an outside URI is refused: a model never reads other files). Null with `error`
    // set (one line) when the bytes are not such a model.
    static std::shared_ptr<const Model> parseGlb(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& name, std::string* error);
};

using ModelPtr = std::shared_ptr<const Model>;

}  // namespace qm
