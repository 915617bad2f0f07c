/*
 * Holds a scene's objects in one flat list that owns them, while the hierarchy lives only in the
 * transforms' parent links. Lookups filter that list, and release and adopt hand an object over as
 * a unique_ptr, so it changes scene without being destroyed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace qm {

Scene::~Scene() {
    // Children first so no destructor reaches a freed parent.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& g = *objects_.back();
    if (parent) g.transform().setParent(parent, false);
    return g;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->isDestroyed()) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->isDestroyed() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        // A path must start at a root, whereas a bare name matches at any depth. For "a/b", a root
        // "a" without a child "b" is passed over and the next root "a" is tried.
        if (o->transform().parent()) continue;
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::release(GameObject& obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &obj; });
    if (it == objects_.end()) return nullptr;
    auto out = std::move(*it);
    // Only the emptied pointer is erased; the others keep their order.
    objects_.erase(it);
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    objects_.push_back(std::move(obj));
}

}  // namespace qm
