/*
 * Computes world poses from the public local fields and the parent chain, and converts world
 * values back to local ones. The world getters go through world(), which refreshes a per-transform
 * cache on read; the setters write local fields only, so no cache has to be invalidated. setParent
 * keeps parent_ and the parent's children_ list in step, then notifies the owning object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace qm {

glm::quat eulerToQuat(glm::vec3 d) {
    // Applied as roll (z), then pitch (x), then yaw (y), the usual order for a first-person view.
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 quatToEuler(glm::quat q) {
    // Inverse of eulerToQuat (Y-X-Z order).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes column first: this is the y of the rotated +Z axis, which is -sin(pitch), so a
    // positive pitch looks down.
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would give NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Beyond about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis. Roll
        // is set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Rounding noise around zero must not read as a full turn: -0.0001 becomes 359.9999 above,
        // then 0 here.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation);
}
void Transform::setLocalEulerAngles(glm::vec3 d) {
    localRotation = eulerToQuat(d);
}

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Starts at 1 because stamp 0 means never computed. Only uniqueness matters, so relaxed ordering
// is enough.
std::atomic<std::uint64_t> nextStamp{1};

}  // namespace

const Transform::WorldCache& Transform::world() const {
    // The parent is brought up to date first, so a change in any ancestor arrives here as a new
    // parent stamp.
    const WorldCache* up = parent_ ? &parent_->world() : nullptr;
    WorldCache& c = world_;
    // Bitwise, so a signed zero or a NaN in the locals is recomputed exactly as before.
    if (c.stamp != 0 && c.parent == parent_ && (!up || c.parentStamp == up->stamp) &&
        sameBits(c.localPosition, localPosition) && sameBits(c.localRotation, localRotation) &&
        sameBits(c.localScale, localScale))
        return c;
    c.localPosition = localPosition;
    c.localRotation = localRotation;
    c.localScale = localScale;
    c.parent = parent_;
    c.parentStamp = up ? up->stamp : 0;
    c.stamp = nextStamp.fetch_add(1, std::memory_order_relaxed);
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                        glm::scale(glm::mat4(1.0f), localScale);
    c.localToWorld = up ? up->localToWorld * m : m;
    c.position = up ? glm::vec3(up->localToWorld * glm::vec4(localPosition, 1.0f)) : localPosition;
    c.rotation = up ? up->rotation * localRotation : localRotation;
    // Multiplied per axis, ignoring rotation. Under a parent scaled (2,1,1), a child turned 90
    // degrees about z still reports (2,1,1), though its own y axis is the one stretched;
    // localToWorld has the exact result.
    c.lossyScale = up ? up->lossyScale * localScale : localScale;
    return c;
}

glm::mat4 Transform::localToWorld() const {
    return world().localToWorld;
}

glm::vec3 Transform::position() const {
    return world().position;
}

void Transform::setPosition(glm::vec3 w) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 gives local x = 2. The parent
    // matrix must be invertible, so no scale axis may be 0.
    localPosition = parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(w, 1.0f)) : w;
}

glm::quat Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(glm::quat w) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * w : w;
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}
void Transform::setEulerAngles(glm::vec3 d) {
    setRotation(eulerToQuat(d));
}

glm::vec3 Transform::lossyScale() const {
    return world().lossyScale;
}

Transform::WorldPose Transform::worldPose() const {
    const WorldCache& c = world();
    return {c.position, c.rotation, c.lossyScale};
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(glm::vec3 w) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(w, 1.0f));
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target at our own position gives no direction to normalize; the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // An up vector parallel to the view direction leaves the right axis undefined, as when looking
    // straight up with the default up.
    if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = {0, 0, 1};
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, worldUp));
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    // Refusing itself and its descendants keeps the hierarchy free of loops; world(), isChildOf()
    // and root() climb until a null parent and would not end otherwise.
    if (p == parent_ || p == this || (p && p->isChildOf(*this))) return;
    // The world pose and active state depend on the old parent, so they are read before the links
    // change.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // World scale 6 under a parent of scale 2 gives local scale 3.
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
        localScale = ws / ps;
    }
    owner_.onParentChanged(wasActive);
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < int(children_.size()) ? children_[size_t(i)] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        // The first child with this name decides: if the rest of the path fails below it, a later
        // sibling of the same name is not tried.
        if (c->gameObject().name == head)
            return slash == std::string_view::npos ? c : c->find(path.substr(slash + 1));
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after the removal, so the index counts the other siblings only. Among three
    // children, setAsLastSibling's huge index becomes 2.
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, this);
}

// The walk starts at this transform, so each one counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace qm
