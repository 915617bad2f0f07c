#pragma once
// Position, rotation and scale of a game object relative to its parent. Rotations are
// quaternions; Euler helpers take degrees (x pitch, y yaw, z roll), as authored content does.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qm {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local space
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // World space
    glm::mat4 localToWorld() const;
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;
    // The three above in one pass up the hierarchy, for code that reads them all per object.
    struct WorldPose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 lossyScale;
    };
    WorldPose worldPose() const;
    glm::vec3 forward() const;  // +Z in local space
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }

    // Hierarchy
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;  // direct children; "a/b" walks down
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class GameObject;

    // The world pose as last computed, with the local values and the parent's stamp it came
    // from. The local fields are written directly everywhere, so freshness is a bitwise compare
    // of them on each read rather than a dirty flag; the physics sync reads every body's pose
    // at every query, and most of them stand still.
    struct WorldCache {
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // 0: never computed; unique across transforms otherwise
        glm::mat4 localToWorld{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };
    const WorldCache& world() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldCache world_;
};

glm::quat eulerToQuat(glm::vec3 degrees);
glm::vec3 quatToEuler(glm::quat q);  // degrees, each in [0, 360)

}  // namespace qm
