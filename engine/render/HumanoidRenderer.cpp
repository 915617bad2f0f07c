#include "engine/render/HumanoidRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace qm {

namespace {
glm::mat4 joint(glm::mat4 parent, glm::vec3 at, glm::vec3 eulerDegrees) {
    return parent * glm::translate(glm::mat4(1), at) * glm::mat4_cast(eulerToQuat(eulerDegrees));
}
glm::mat4 place(glm::mat4 m, glm::vec3 at, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(m, at), scale);
}
}  // namespace

void HumanoidRenderer::buildParts(std::vector<Part>& out) const {
    static const MeshPtr torso = Mesh::roundedBox({0.38f, 0.5f, 0.22f}, 0.06f, 2);
    static const MeshPtr pelvis = Mesh::roundedBox({0.34f, 0.18f, 0.21f}, 0.05f, 2);
    static const MeshPtr head = Mesh::sphere(0.12f, 12);
    static const MeshPtr eye = Mesh::sphere(0.018f, 6);
    static const MeshPtr upperArm = Mesh::capsule(0.055f, 0.32f, 8);
    static const MeshPtr lowerArm = Mesh::capsule(0.05f, 0.3f, 8);
    static const MeshPtr hand = Mesh::sphere(0.05f, 8);
    static const MeshPtr upperLeg = Mesh::capsule(0.075f, 0.47f, 8);
    static const MeshPtr lowerLeg = Mesh::capsule(0.065f, 0.44f, 8);
    static const MeshPtr shoe = Mesh::roundedBox({0.11f, 0.07f, 0.24f}, 0.03f, 1);
    const glm::vec4 eyeColor(0.08f, 0.08f, 0.1f, 1);

    HumanoidPose pose = this->pose;
    if (followAnimator)
        if (const Animator* a = gameObject().getComponent<Animator>();
            a && a->isActiveAndEnabled() && a->controller)
            pose = HumanoidPose::of(a->pose());
    float k = height / 1.75f;
    glm::mat4 root =
        glm::scale(const_cast<HumanoidRenderer*>(this)->transform().localToWorld(), glm::vec3(k));
    glm::mat4 hips = glm::translate(root, glm::vec3(0, 0.95f, 0) + pose.hipsOffset);
    out.push_back({pelvis, place(hips, {0, 0.02f, 0}), trousersColor});

    glm::mat4 spine = joint(hips, {0, 0.08f, 0}, pose.spine);
    out.push_back({torso, place(spine, {0, 0.27f, 0}), shirtColor});
    glm::mat4 neck = joint(spine, {0, 0.5f, 0}, pose.head);
    out.push_back({head, place(neck, {0, 0.11f, 0}), skinColor});
    out.push_back({head, place(neck, {0, 0.155f, -0.02f}, {1.06f, 0.75f, 1.04f}), hairColor});
    out.push_back({eye, place(neck, {-0.045f, 0.12f, 0.108f}), eyeColor});
    out.push_back({eye, place(neck, {0.045f, 0.12f, 0.108f}), eyeColor});

    auto arm = [&](float side, glm::vec3 upper, glm::vec3 lower) {
        glm::mat4 sh = joint(spine, {side * 0.245f, 0.48f, 0}, upper);
        out.push_back({upperArm, place(sh, {0, -0.15f, 0}), shirtColor});
        glm::mat4 el = joint(sh, {0, -0.3f, 0}, lower);
        out.push_back({lowerArm, place(el, {0, -0.13f, 0}), skinColor});
        out.push_back({hand, place(el, {0, -0.29f, 0}), skinColor});
    };
    arm(-1, pose.leftUpperArm, pose.leftLowerArm);
    arm(1, pose.rightUpperArm, pose.rightLowerArm);

    auto leg = [&](float side, glm::vec3 upper, glm::vec3 lower) {
        glm::mat4 hip = joint(hips, {side * 0.1f, -0.05f, 0}, upper);
        out.push_back({upperLeg, place(hip, {0, -0.225f, 0}), trousersColor});
        glm::mat4 knee = joint(hip, {0, -0.45f, 0}, lower);
        out.push_back({lowerLeg, place(knee, {0, -0.21f, 0}), trousersColor});
        out.push_back({shoe, place(knee, {0, -0.415f, 0.045f}), shoeColor});
    };
    leg(-1, pose.leftUpperLeg, pose.leftLowerLeg);
    leg(1, pose.rightUpperLeg, pose.rightLowerLeg);
}

void HumanoidRenderer::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void HumanoidRenderer::onDisable() {
    if (auto* rs = engine().findService<RenderSystem>()) rs->remove(this);
}

}  // namespace qm
