#pragma once
// The runtime: clocks, scenes, the update lists, routines, object templates and the services
// (systems). `step(dt)` is one frame; see docs/architecture.md for the order of its phases.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/InputTap.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace qm {

using SceneBuilder = std::function<void(Scene&)>;

// A built-in object template: instantiate() creates an object named `name` and hands it to
// `build` to add children and components. Awake runs once the build returns, so the builder's
// field values are in place by then.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return bool(build); }
};

// Background scene load with held activation.
struct SceneLoad {
    std::string scene;
    bool additive = false;
    float progress = 0;  // reaches 0.9 when ready, 1 once activated
    bool allowSceneActivation = true;
    bool isDone = false;
    bool cancelled = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; components reach it through Component::engine().
    static Engine& current();
    static bool exists();

    // Frame ------------------------------------------------------------------------------
    void step(float realDt);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool headless = true;

    // Replays. The recorder listening on the player's inputs (null: none), and the replay's hook
    // called at every counted dispatch point of a frame with the points passed so far, so it can
    // give back the inputs recorded there. A component that `drivesInput` (the autoplay) is the
    // player's hands: its callbacks and routines are not counted (a replay runs without it).
    InputTap* inputTap = nullptr;
    std::function<void(long)> dispatchHook;
    long dispatchHookAt = kNoDispatchHook;  // the hook is called from this point of the frame on
    static constexpr long kNoDispatchHook = 1L << 62;
    // Counted dispatch points so far in this frame; true while step() runs.
    long dispatchCount() const { return dispatches_; }
    bool stepping() const { return stepping_; }
    // Hands an input to the tap with where in the frame it came (pumping: the touch layer is
    // pumping its backends).
    void recordInput(const InputEvent& event, bool pumping = false) const;
    // One dispatch point, before a callback of `owner` (null: a service phase) runs.
    void dispatchPoint(const Component* owner);

    // Services -----------------------------------------------------------------------------
    // The engine's one T, created (with this engine) on first use.
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return *static_cast<T*>(it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        services_[typeid(T)] = &ref;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Scenes -------------------------------------------------------------------------------
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.contains(name); }
    // Replace every loaded scene (but the persistent one) at the end of this frame.
    void loadScene(const std::string& name);
    void loadSceneAdditive(const std::string& name);
    // Prepared over a few frames; holds at progress 0.9 until allowSceneActivation.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name, bool additive = false);
    void unloadScene(const std::string& name);
    Scene* activeScene() const { return active_; }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    Scene* findScene(const std::string& name) const;
    Scene& persistentScene() { return *persistent_; }
    // Moves the object's root (and so the object) into the scene that survives scene changes.
    void markPersistent(GameObject& obj);

    // Objects ------------------------------------------------------------------------------
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject* instantiate(const ObjectTemplate& tpl, Transform* parent = nullptr);
    GameObject* instantiate(const std::string& templateName, Transform* parent = nullptr);
    void registerTemplate(ObjectTemplate tpl);
    const ObjectTemplate* findTemplate(const std::string& name) const;
    // Takes effect at the end of the frame (children included).
    void destroy(GameObject* obj);
    void destroy(Component* comp);
    // First active object with that name in any loaded scene.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Scene* s : loadedScenes())
            for (auto& o : s->objects())
                if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
                    if (T* c = o->template getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : loadedScenes())
            for (auto& o : s->objects())
                if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
                    for (T* c : o->template getComponents<T>()) out.push_back(c);
        return out;
    }
    std::vector<Scene*> loadedScenes() const;

    // Start-up hooks run once, by boot(), before the first scene loads.
    void addStartupHook(std::function<void(Engine&)> hook) { startupHooks_.push_back(std::move(hook)); }
    // Runs the start-up hooks and loads the first scene at once.
    void boot(const std::string& firstScene);

    // While a scope lives, new components wait to be awoken until it closes (scene builders
    // and templates set fields first, then the objects wake).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& e) : e_(e) { ++e_.constructing_; }
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& e_;
    };

    size_t liveComponentCount() const;

private:
    friend class Component;
    friend class GameObject;
    void componentAttached(Component& c);
    void wake(GameObject& obj);  // awake + enable for an object that became active
    void addLive(Component& c);
    void removeLive(Component& c);
    void runPendingStarts();
    void flushDestroyed();
    void destroyNow(GameObject& obj);
    void processSceneLoads();
    void runPendingLoads(bool additiveOnly);
    void doLoad(const std::string& name, bool additive);
    static constexpr int kLoadRoundsPerFrame = 4;
    void unloadNow(Scene& s);

    Time time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::map<std::type_index, void*> services_;
    std::vector<std::unique_ptr<System>> systems_;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    struct PendingLoad {
        std::string name;
        bool additive;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;

    std::map<std::string, ObjectTemplate> templates_;
    std::vector<std::function<void(Engine&)>> startupHooks_;

    std::vector<Component*> live_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    int constructing_ = 0;
    bool quitRequested_ = false;
    long dispatches_ = 0;
    bool stepping_ = false;
};

}  // namespace qm
