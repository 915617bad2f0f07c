#pragma once
// A loaded scene: the objects it owns. Built by a registered builder; see SceneManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace qm {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // New root object in this scene (active, at the origin).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // First object with that name, active or not ("a/b" for a path from a root).
    GameObject* find(std::string_view nameOrPath) const;

private:
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> release(GameObject& obj);
    void adopt(std::unique_ptr<GameObject> obj);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace qm
