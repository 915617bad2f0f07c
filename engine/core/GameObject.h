#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Created and destroyed
// through the Engine (or a Scene); components are added here.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qm {

class Scene;

namespace detail {
// Whether a component is a T, remembered per dynamic type: a failed dynamic_cast compares type
// names (strcmp) at every level of the class chain, and lookups mostly fail on the way to the
// one component they want. Casts that succeed still go through dynamic_cast for the pointer.
template <class T>
bool mayBe(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    auto [it, fresh] = known.try_emplace(&typeid(c), false);
    if (fresh) it->second = dynamic_cast<const T*>(&c) != nullptr;
    return it->second;
}
}  // namespace detail

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (detail::mayBe<T>(*c))
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (detail::mayBe<T>(*c))
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    // Self first, then children depth first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void onParentChanged(bool wasActiveInHierarchy);
    void propagateActivation();  // after an activity change of this subtree

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides a referenced object; a reference to nothing (never set, or destroyed) is left alone.
inline void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

}  // namespace qm
