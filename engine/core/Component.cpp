/*
 * Keeps a component's live state, its lifecycle callbacks and its routines in step. setEnabled()
 * and the engine both lead to refreshLive(), which joins or leaves the engine's update list and
 * then fires the matching callback. Routine calls go to the engine's scheduler with the component
 * as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qm {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLive();
}

void Component::refreshLive() {
    bool should =
        !isDestroyed() && awoken_ && enabled_ && owner_->activeInHierarchy() && !owner_->pendingDestroy_;
    if (should == live_) return;
    // Set before the callbacks, so an onEnable() that disables its own component re-enters here
    // and takes the other branch.
    live_ = should;
    Engine& e = engine();
    if (live_) {
        e.addLive(*this);
        onEnable();
        // runPendingStarts() checks live_ again, so being disabled before then only postpones
        // start().
        if (!started_) e.pendingStart_.push_back(this);
    } else {
        e.removeLive(*this);
        onDisable();
        stopAllRoutines();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    if (isDestroyed() || !owner_->activeInHierarchy()) {
        Log::warning("routine", "routine not started: '" + owner_->name + "' is inactive");
        return 0;
    }
    return engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (id) engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(this);
}

void Component::pauseRoutines(bool paused) {
    engine().routines().setPaused(this, paused);
}

namespace {
// fn is taken by value, so the coroutine frame keeps it across the wait.
Routine delayed(float seconds, std::function<void()> fn) {
    co_await wait(seconds);
    fn();
}
}  // namespace

RoutineId Component::invokeAfter(float seconds, std::function<void()> fn) {
    return startRoutine(delayed(seconds, std::move(fn)));
}

}  // namespace qm
