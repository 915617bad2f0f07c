/*
 * Runs the frame loop and owns the scenes, the services and the queues between them. step()
 * advances the clocks, then goes through early updates, physics steps, pending starts, updates,
 * routines, late updates, destruction and scene loads, in that order. Requests to destroy objects
 * or load scenes are queued until the end of the frame, so callbacks can make them while the live
 * list is being walked. Construction scopes hold back awake() until a builder has returned.
 * Dispatch points counted along the way give recorded inputs a position within the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace qm {
namespace {
Engine* g_current = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

// time_ is declared before routines_, so the clock fields whose addresses the scheduler receives
// outlive it.
Engine::Engine()
    : routines_(&time_.time, &time_.unscaledTime, &time_.frameCount, this),
      persistent_(std::make_unique<Scene>(*this, kPersistentSceneName)) {
    g_current = this;
}

Engine::~Engine() {
    // Scenes go first, while the services their components use still exist.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) unloadNow(**it);
    scenes_.clear();
    unloadNow(*persistent_);
    persistent_.reset();
    // Services then go newest first. One that requested another in its constructor was stored
    // after it, so it is destroyed while the other still exists.
    routines_.stopAll(nullptr);
    while (!systems_.empty()) systems_.pop_back();
    // A newer engine may have taken over g_current, and that one must stay reachable.
    if (g_current == this) g_current = nullptr;
}

// An engine must exist; exists() asks without asserting.
Engine& Engine::current() {
    assert(g_current && "no Engine exists: create one before using scene objects");
    return *g_current;
}

bool Engine::exists() {
    return g_current != nullptr;
}

// Frame -----------------------------------------------------------------------------------

void Engine::step(float realDt) {
    if (realDt < 0) realDt = 0;
    Time& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDt;
    t.unscaledTime += realDt;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a real 0.5 s
    // advances game time by 0.2 s, while unscaledTime gets the full 0.5.
    t.deltaTime = std::min(realDt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    stepping_ = true;
    dispatches_ = 0;
    // Walked by index because a callback may create a service, which appends to systems_.
    for (size_t i = 0; i < systems_.size(); ++i) {
        dispatchPoint(nullptr);
        systems_[i]->earlyUpdate(t.deltaTime);
    }

    // Physics steps: as many whole fixed steps as the game time of this frame covers.
    fixedAccumulator_ += t.deltaTime;
    t.fixedStepsThisFrame = 0;
    // With a fixed step of 0.02 and 0.05 s accumulated, two steps run and 0.01 carries over to the
    // next frame. The small tolerance lets a remainder that rounding left just short count as a
    // whole step. timeScale is tested on each round, so a callback that sets it to 0 stops the
    // remaining steps.
    while (t.timeScale > 0 && fixedAccumulator_ >= t.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepsThisFrame;
        // Callbacks may append to live_, so the count is fixed first and newcomers wait for a
        // later pass. Removed entries turn null and keep their place, so no component is skipped.
        size_t n = live_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = live_[i]; c && c->started_) {
                dispatchPoint(c);
                c->fixedUpdate();
            }
        for (size_t i = 0; i < systems_.size(); ++i) {
            dispatchPoint(nullptr);
            systems_[i]->fixedStep(t.fixedDeltaTime);
        }
    }

    // Comes after the physics steps and before the updates: a component started here gets update()
    // in this frame, but no fixedUpdate() until a later one.
    runPendingStarts();
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->started_) {
            dispatchPoint(c);
            c->update();
        }
    routines_.tick();
    for (size_t i = 0; i < systems_.size(); ++i) {
        dispatchPoint(nullptr);
        systems_[i]->update(t.deltaTime);
    }
    n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->started_) {
            dispatchPoint(c);
            c->lateUpdate();
        }
    for (size_t i = 0; i < systems_.size(); ++i) {
        dispatchPoint(nullptr);
        systems_[i]->lateUpdate(t.deltaTime);
    }

    dispatchPoint(nullptr);
    // Destruction comes before loading, so objects queued in this frame are gone before a new
    // scene is built.
    flushDestroyed();
    dispatchPoint(nullptr);
    processSceneLoads();
    dispatchPoint(nullptr);  // the last: what came after every other point
    // Compacting waits until no loop is walking the list. Slots must then be renumbered, or
    // removeLive() would look in the wrong place.
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->slot_ = int(i);
    stepping_ = false;
}

void Engine::dispatchPoint(const Component* owner) {
    if (owner && owner->drivesInput) return;
    // The hook gets the number of points already passed, so the first point of a frame reports 0.
    if (dispatches_ >= dispatchHookAt && dispatchHook) dispatchHook(dispatches_);
    ++dispatches_;
}

void Engine::recordInput(const InputEvent& event, bool pumping) const {
    if (!inputTap) return;
    // Outside step() the slot says between frames, whatever pumping is. Within it, an input
    // arriving after three counted points gets kSlotDispatch + 3.
    inputTap->input(event, !stepping_ ? kSlotBetween : pumping ? kSlotPump : kSlotDispatch + dispatches_);
}

void Engine::runPendingStarts() {
    // Starts may enable further components; those start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // A component disabled and enabled again before its start is queued twice; started_ makes
        // the second entry harmless.
        if (c && c->live_ && !c->started_) {
            dispatchPoint(c);
            c->started_ = true;
            c->start();
        }
    }
    pendingStart_.clear();
}

size_t Engine::liveComponentCount() const {
    return size_t(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::addLive(Component& c) {
    c.slot_ = int(live_.size());
    live_.push_back(&c);
}

void Engine::removeLive(Component& c) {
    // The entry is nulled, not erased, because step() may be walking live_ by index.
    if (c.slot_ >= 0 && c.slot_ < int(live_.size()) && live_[size_t(c.slot_)] == &c)
        live_[size_t(c.slot_)] = nullptr;
    c.slot_ = -1;
}

// Construction and activation -------------------------------------------------------------

void Engine::componentAttached(Component& c) {
    if (constructing_) {
        pendingAwake_.push_back(&c);
        return;
    }
    // On an inactive object nothing happens yet; wake() finds the component through its owner
    // later.
    if (c.owner_->activeInHierarchy()) {
        c.awoken_ = true;
        c.awake();
        c.refreshLive();
    }
}

void Engine::wake(GameObject& obj) {
    // By index: an awake may add components to its own object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (c->isDestroyed()) continue;
        if (!c->awoken_) {
            if (constructing_) {
                pendingAwake_.push_back(c);
                continue;
            }
            c->awoken_ = true;
            c->awake();
            if (!obj.activeInHierarchy()) return;  // the awake deactivated its own object
        }
        c->refreshLive();
    }
}

Engine::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope wakes components, so a template instantiated inside a scene builder
    // waits for the whole scene.
    if (--e_.constructing_ > 0) return;
    for (size_t i = 0; i < e_.pendingAwake_.size(); ++i) {
        Component* c = e_.pendingAwake_[i].get();
        // Components on inactive objects leave the queue unawoken and are left to wake(). A
        // component queued twice is awoken once, since awoken_ is checked.
        if (!c || !c->owner_->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        c->refreshLive();
    }
    e_.pendingAwake_.clear();
}

// Objects -------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, Transform* parent) {
    // With a parent, the new object joins the parent's scene, which need not be the active one.
    if (parent) return parent->gameObject().scene().createObject(std::move(name), parent);
    if (!active_) {
        // Objects made before any scene loads (start-up hooks) live in a scene of their own.
        scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
        active_ = scenes_.back().get();
    }
    return active_->createObject(std::move(name));
}

void Engine::registerTemplate(ObjectTemplate tpl) {
    std::string name = tpl.name;
    // Registering a name again replaces the earlier template.
    templates_[name] = std::move(tpl);
}

const ObjectTemplate* Engine::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

GameObject* Engine::instantiate(const ObjectTemplate& tpl, Transform* parent) {
    if (!tpl) {
        Log::error("core", "instantiate: template '" + tpl.name + "' has no builder");
        return nullptr;
    }
    // Closes after the build returns, so unless an outer scope is open, awake() has run on the
    // active objects before the caller gets the pointer.
    ConstructionScope scope(*this);
    GameObject& g = createObject(tpl.name, parent);
    tpl.build(g);
    return &g;
}

GameObject* Engine::instantiate(const std::string& name, Transform* parent) {
    const ObjectTemplate* t = findTemplate(name);
    if (!t) {
        Log::error("core", "instantiate: no template named '" + name + "'");
        return nullptr;
    }
    return instantiate(*t, parent);
}

void Engine::destroy(GameObject* obj) {
    if (!obj || obj->pendingDestroy_ || obj->isDestroyed()) return;
    // Makes repeated calls harmless, and makes refreshLive() treat the object's components as no
    // longer live.
    obj->pendingDestroy_ = true;
    destroyQueue_.push_back(obj);
}

void Engine::destroy(Component* comp) {
    if (!comp || comp->isDestroyed()) return;
    destroyComponentQueue_.push_back(comp);
}

void Engine::flushDestroyed() {
    // onDisable() and onDestroy() may queue more destruction, so this repeats until both queues
    // are empty. Each batch is moved out first, which keeps new requests from disturbing the loop
    // over it.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            // Forces refreshLive() to take a live component off the list, so onDisable() comes
            // before onDestroy().
            c->enabled_ = false;
            c->refreshLive();
            if (c->awoken_) c->onDestroy();
            c->markDestroyed();
            auto& v = c->owner_->components_;
            std::erase_if(v, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) destroyNow(*g);
    }
}

void Engine::destroyNow(GameObject& obj) {
    // Flattens the hierarchy with parents ahead of their children; the index loop allows the
    // vector to grow as it is read.
    std::vector<GameObject*> subtree{&obj};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
    // The whole subtree leaves the live list first, so onDisable() has run throughout before the
    // first onDestroy().
    for (GameObject* g : subtree) {
        g->pendingDestroy_ = true;
        for (auto& c : g->components_) c->refreshLive();
    }
    for (GameObject* g : subtree)
        for (auto& c : g->components_)
            if (!c->isDestroyed()) {
                // startRoutine() accepts a disabled component on an active object. refreshLive()
                // sees no change for such a component and stops nothing, so its routines are ended
                // here.
                routines_.stopAll(c.get());
                if (c->awoken_) c->onDestroy();
                c->markDestroyed();
            }
    obj.transform_.setParent(nullptr, true);
    // Children are released after the root is detached; each GameObject frees its components.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        g->markDestroyed();
        auto owned = g->scene_->release(*g);
        owned.reset();
    }
}

GameObject* Engine::find(std::string_view path) const {
    for (Scene* s : loadedScenes())
        if (GameObject* g = s->find(path); g && g->activeInHierarchy()) return g;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (Scene* s : loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    // The persistent scene comes last, so searches prefer objects in the ordinary scenes.
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

// Scenes --------------------------------------------------------------------------------

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

Scene* Engine::findScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Engine::loadScene(const std::string& name) {
    pendingLoads_.push_back({name, false});
}
void Engine::loadSceneAdditive(const std::string& name) {
    pendingLoads_.push_back({name, true});
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<SceneLoad>();
    op->scene = name;
    op->additive = additive;
    asyncLoads_.push_back(op);
    return op;
}

void Engine::unloadScene(const std::string& name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i]->name() == name) {
            // Takes effect at once, unlike loadScene(), and only for the first scene with this
            // name.
            unloadNow(*scenes_[i]);
            if (active_ == scenes_[i].get()) active_ = nullptr;
            scenes_.erase(scenes_.begin() + long(i));
            if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
            return;
        }
}

void Engine::markPersistent(GameObject& obj) {
    GameObject& root = obj.transform().root().gameObject();
    if (root.scene_ == persistent_.get()) return;
    std::vector<GameObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->gameObject());
    // Ownership moves object by object, root first, with no awake or destroy callbacks called
    // here.
    for (GameObject* g : subtree)
        if (auto owned = g->scene_->release(*g)) persistent_->adopt(std::move(owned));
}

void Engine::boot(const std::string& firstScene) {
    // Moved out so that a second boot() does not run the same hooks again.
    auto hooks = std::move(startupHooks_);
    startupHooks_.clear();
    for (auto& h : hooks) h(*this);
    doLoad(firstScene, false);
    // Scenes the first one loads next to itself while it is built are there before its first frame.
    runPendingLoads(true);
}

void Engine::processSceneLoads() {
    // Background loads: prepared over a few frames, then held at 0.9 until allowed.
    for (auto& op : asyncLoads_) {
        if (op->cancelled || op->isDone) continue;
        // Progress goes 0.3, 0.6, 0.9 over three frames; the scene is built on the fourth at the
        // earliest, all in one call.
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        } else if (op->allowSceneActivation) {
            doLoad(op->scene, op->additive);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    std::erase_if(asyncLoads_, [](auto& op) { return op->isDone || op->cancelled; });

    runPendingLoads(false);
}

void Engine::runPendingLoads(bool additiveOnly) {
    // A scene that asks for another next to it while it is built (its environment) gets it in the
    // same end of frame, so its first frame is drawn whole. A scene asked to replace everything
    // while another was built waits for the next frame, as does a chain of scenes that keep asking.
    for (int round = 0; round < kLoadRoundsPerFrame && !pendingLoads_.empty(); ++round) {
        // One replacing load holds back the entire list, additive entries included, which keeps
        // the requests in order.
        if ((additiveOnly || round > 0) && std::any_of(pendingLoads_.begin(), pendingLoads_.end(),
                                                       [](const auto& l) { return !l.additive; }))
            return;
        // Requests made by the builders land in the emptied list and are considered in the next
        // round.
        auto loads = std::move(pendingLoads_);
        pendingLoads_.clear();
        for (auto& l : loads) doLoad(l.name, l.additive);
    }
}

void Engine::doLoad(const std::string& name, bool additive) {
    auto it = builders_.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes in place.
    if (it == builders_.end()) {
        Log::error("core", "no scene named '" + name + "' is registered");
        return;
    }
    if (!additive) {
        for (auto s = scenes_.rbegin(); s != scenes_.rend(); ++s) unloadNow(**s);
        scenes_.clear();
        active_ = nullptr;
        // Loads still pending were for the scenes just replaced.
        for (auto& op : asyncLoads_)
            if (op->isDone) op->cancelled = true;
    }
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    Scene& scene = *scenes_.back();
    // An additive scene becomes active only when there is no other. Otherwise
    // Engine::createObject() without a parent keeps adding to the earlier scene, even while this
    // one is being built.
    if (!additive || !active_) active_ = &scene;
    {
        // The inner block closes the scope before doLoad() returns, when the scene is already
        // listed and findScene() can see it from an awake().
        ConstructionScope scope(*this);
        it->second(scene);
    }
}

void Engine::unloadNow(Scene& s) {
    // Roots are destroyed directly, not through the queue, because the callers drop the scene
    // right afterwards.
    for (GameObject* root : s.rootObjects()) {
        root->pendingDestroy_ = true;
        destroyNow(*root);
    }
    // Anything left (destroyed mid-way) goes with the scene.
    while (!s.objects_.empty()) s.objects_.pop_back();
}

}  // namespace qm
