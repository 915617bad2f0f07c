#pragma once
// A customer's body: a procedural humanoid (capsule limbs, box torso, sphere head) about 1.75 m
// tall with its feet at the object's origin, facing +Z, drawn in `pose`. Whatever animates the
// character writes `pose` each frame, or an Animator on the same object drives it (its pose
// sample, cross-fades included); left alone it stands.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/HumanoidPose.h"
#include "engine/render/Mesh.h"

namespace qm {

class HumanoidRenderer : public Component {
public:
    HumanoidPose pose;
    glm::vec4 skinColor{0.86f, 0.67f, 0.52f, 1};
    glm::vec4 shirtColor{0.25f, 0.45f, 0.75f, 1};
    glm::vec4 trousersColor{0.2f, 0.2f, 0.25f, 1};
    glm::vec4 hairColor{0.2f, 0.13f, 0.08f, 1};
    glm::vec4 shoeColor{0.1f, 0.1f, 0.1f, 1};
    float height = 1.75f;
    bool followAnimator = true;  // take the pose from an Animator on this object when there is one

    struct Part {
        MeshPtr mesh;
        glm::mat4 model;  // world
        glm::vec4 color;
    };
    // The body parts posed in world space (appended to `out`).
    void buildParts(std::vector<Part>& out) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
