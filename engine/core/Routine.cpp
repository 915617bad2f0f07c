/*
 * Runs coroutines as tasks, each resumed from tick() when its wait is over. A task's leaf is the
 * innermost coroutine, the one to resume: awaiting a routine moves it to the child, and the
 * child's end moves it back. Wait awaiters record the condition on the task for tick() to test.
 * Stopping sets a flag, and freeing is put off while a tick or resume is under way.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace qm {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The leaf must leave this coroutine, which is done and may not be resumed again.
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    // No continuation means the root has ended; the no-op handle returns control to resume().
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("routine", std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine", "routine ended by an unknown exception");
    }
    // The flag belongs to the whole task, so a throw in an awaited child ends the task too.
    if (task) task->stopped = true;
}

// The child joins the parent's task and starts at once through the returned handle, without
// waiting for a tick.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineTask* t = parent.promise().task;
    h_.promise().task = t;
    h_.promise().continuation = parent;
    if (t) t->leaf = h_;
    return h_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->leaf = h;
    t->kind = kind;
    // tick() asks for a later frame than this one, so a wait of 0 seconds begun in frame 10 ends
    // in frame 11 at the earliest.
    t->frame = t->scheduler->frame();
    if (kind == WaitKind::GameTime) t->until = t->scheduler->gameTime() + seconds;
    if (kind == WaitKind::RealTime) t->until = t->scheduler->realTime() + seconds;
}

void UntilAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->leaf = h;
    t->kind = WaitKind::Until;
    t->frame = t->scheduler->frame();
    t->predicate = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying the frames runs the destructors of their locals; here the scheduler's other
    // members still exist.
    tasks_.clear();
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto task = std::make_unique<RoutineTask>();
    RoutineTask& t = *task;
    t.id = ++nextId_;
    t.owner = owner;
    t.scheduler = this;
    t.root = std::move(routine);
    // The task lives on the heap, so this pointer stays valid when tasks_ grows.
    t.root.h_.promise().task = &t;
    t.leaf = t.root.h_;
    tasks_.push_back(std::move(task));
    // Copied first, because resume() frees the task if the routine ends without waiting.
    RoutineId id = t.id;
    resume(t);  // runs to its first wait now, as a plain call would
    return id;
}

void RoutineScheduler::resume(RoutineTask& t) {
    // The next wait sets the kind again; a task left at None is never found ready by tick().
    t.kind = WaitKind::None;
    t.predicate = nullptr;
    t.running = true;
    // While this is raised, stop() and stopAll() only set flags, so the task being resumed is not
    // freed under its own feet.
    ++ticking_;
    t.leaf.resume();
    --ticking_;
    t.running = false;
    if (t.finished || t.stopped) {
        // compact() looks only at stopped, so a finished task needs it too. After compact() the
        // reference t may dangle.
        t.stopped = true;
        if (!ticking_) compact();
    }
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->stopped = true;
    if (!ticking_) compact();
}

void RoutineScheduler::stopAll(Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
    if (!ticking_) compact();
}

void RoutineScheduler::setPaused(Component* owner, bool paused) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->paused = paused;
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](auto& t) { return t->id == id && !t->stopped && !t->finished; });
}

size_t RoutineScheduler::count() const {
    return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->stopped; }));
}

void RoutineScheduler::tick() {
    ++ticking_;
    const size_t n = tasks_.size();  // routines started during this tick wait for the next one
    for (size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.stopped || t.finished || t.running || t.paused) continue;
        // A replay gives back here what the player did before this routine was looked at.
        if (engine_) {
            engine_->dispatchPoint(t.owner);
            // The dispatch point can stop or pause this very task, so the state is tested again.
            if (t.stopped || t.finished || t.running || t.paused) continue;
        }
        bool ready = false;
        switch (t.kind) {
            case WaitKind::GameTime:
                ready = gameTime() >= t.until && frame() > t.frame;
                break;
            case WaitKind::RealTime:
                ready = realTime() >= t.until && frame() > t.frame;
                break;
            case WaitKind::NextFrame:
                ready = frame() > t.frame;
                break;
            case WaitKind::Until:
                // The predicate is not called in the frame the wait began; an empty one counts as
                // true.
                ready = frame() > t.frame && (!t.predicate || t.predicate());
                break;
            case WaitKind::None:
                break;
        }
        if (ready) resume(t);
    }
    --ticking_;
    compact();
}

void RoutineScheduler::compact() {
    // Frames are destroyed outside of any resume: a routine may stop itself while it runs.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : tasks_)
        if (t->stopped && !t->running) dead.push_back(std::move(t));
    // The emptied slots go before the frames do: a local's destructor may call back into the
    // scheduler, whose loops dereference each entry.
    std::erase(tasks_, nullptr);
    dead.clear();
}

}  // namespace qm
