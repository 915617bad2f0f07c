/*
 * Keeps activity, parent links and scene ownership consistent as objects are switched, reparented
 * and destroyed. An object is active only if its own flag and those of its ancestors are set, so a
 * change compares that answer before and after, and walks the subtree only when it differs.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace qm {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {
}

GameObject::~GameObject() {
    // Comes first, so a Ref already reads null while the links are undone.
    markDestroyed();
    // Children may be freed before or after us; unlink both ways.
    if (transform_.parent_) std::erase(transform_.parent_->children_, &transform_);
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    // Under an inactive parent the answer is false both times, so nothing spreads.
    if (was != activeInHierarchy()) propagateActivation();
}

void GameObject::propagateActivation() {
    Engine& e = scene_->engine();
    if (activeInHierarchy()) {
        e.wake(*this);
    } else {
        for (auto& c : components_) c->refreshLive();
    }
    // Copy: a callback may reparent children.
    auto kids = transform_.children();
    // A child switched off itself was inactive before and stays so; its branch is skipped.
    for (Transform* t : kids)
        if (t->gameObject().activeSelf_) t->gameObject().propagateActivation();
}

void GameObject::onParentChanged(bool wasActive) {
    Scene* target = transform_.parent_ ? transform_.parent_->gameObject().scene_ : nullptr;
    if (target && target != scene_) {
        // A child lives in its parent's scene: move the whole subtree's ownership.
        std::vector<GameObject*> subtree{this};
        // The list grows while it is read, so this needs an index: iterators would be invalidated.
        for (size_t i = 0; i < subtree.size(); ++i)
            for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
        for (GameObject* g : subtree)
            if (auto owned = g->scene_->release(*g)) target->adopt(std::move(owned));
    }
    if (wasActive != activeInHierarchy()) propagateActivation();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->engine().componentAttached(ref);
}

}  // namespace qm
