#pragma once
// Draws a mesh with a material at its object's transform. Many renderers sharing a mesh and a
// material's texture are drawn as one instanced batch; `tint` varies the colour per object
// without breaking the batch. A renderer may name a model of content/models instead: it is read
// when first drawn (never headless), and `mesh` then only gives the stand-in's shape if it fails.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qm {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat, glm::vec4 tintColour = glm::vec4(1))
        : mesh(std::move(m)), material(std::move(mat)), tint(tintColour) {}

    MeshPtr mesh;
    MaterialPtr material;
    std::string model;  // "till": drawn instead of mesh and material; colliders never depend on it
    glm::vec4 tint{1};  // multiplies the material colour
    bool castShadows = true;
    // Lies on a wall or floor it partly hides (a trim, a sign, posters): drawn with the props,
    // before the room's big surfaces, however large it is.
    bool overlay = false;
    // Offset of the mesh from the object (a prop whose pivot is at its base, say).
    glm::vec3 offset{0};

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    // Where the frame last saw it, and the frame it last moved (still casters cache their shadow).
    bool seen_ = false;
    glm::mat4 lastModel_{0};
    long movedFrame_ = 0;
};

}  // namespace qm
