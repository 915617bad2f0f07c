#pragma once
// A behaviour attached to a game object. Lifecycle, in order:
//   awake()     once, when the object is first active (after a scene builder or template returns)
//   onEnable()  each time it becomes active and enabled
//   start()     once, before its first update
//   update() per frame, fixedUpdate() per physics step, lateUpdate() after every update
//   onDisable() each time it stops being active and enabled (its routines end here)
//   onDestroy() once, when destroyed (only if it was awoken)
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace qm {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    // The player's own hands (the autoplay players): a replay gives back what they did without
    // them, so their callbacks are not among the frame's dispatch points (Engine::dispatchPoint).
    bool drivesInput = false;

    // Routines run in the owner's name; they end when it is disabled or destroyed. The routine
    // runs at once up to its first wait, like any call.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Holds every routine of this component where it waits (none resumes) until released; a
    // player that must stand aside for a while keeps its place in what it was doing.
    void pauseRoutines(bool paused);
    // Runs fn once after `seconds` of game time (a routine of its own).
    RoutineId invokeAfter(float seconds, std::function<void()> fn);

    // Trigger and collision callbacks, delivered from the physics step.
    virtual void onTriggerEnter(GameObject& other) {}
    virtual void onTriggerExit(GameObject& other) {}
    virtual void onCollisionEnter(GameObject& other) {}

protected:
    Component() = default;
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    void refreshLive();  // reconciles live_ with active/enabled/awoken and fires the callbacks

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    int slot_ = -1;  // index in the engine's update list while live
};

}  // namespace qm
