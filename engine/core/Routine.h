#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine blink() {
//       co_await wait(0.5f);        // game seconds; frozen while the time scale is 0
//       co_await waitReal(1.0f);    // real seconds
//       co_await nextFrame();
//       co_await until([&] { return ready; });  // checked once per frame
//       co_await otherRoutine();    // runs the other routine inline, then continues
//   }
//   component.startRoutine(blink());
//
// A routine belongs to a component and ends when that component is disabled or destroyed.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qm {

class Component;
class Engine;
class RoutineScheduler;
struct RoutineTask;
using RoutineId = int;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine from another runs it as part of the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    bool valid() const { return bool(h_); }

private:
    friend class RoutineScheduler;
    Handle h_;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

struct RoutineTask {
    RoutineId id = 0;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // innermost suspended routine to resume
    WaitKind kind = WaitKind::None;
    double until = 0;  // for GameTime / RealTime
    long frame = 0;    // frame of suspension, for NextFrame and Until
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    bool paused = false;  // held where it waits; its wait is checked again once released
};

// Owns every running routine; the engine ticks it once per frame after the updates.
class RoutineScheduler {
public:
    // engine: told of each routine the tick looks at (Engine::dispatchPoint), when given.
    RoutineScheduler(const double* gameTime, const double* realTime, const long* frame, Engine* engine = nullptr)
        : gameTime_(gameTime), realTime_(realTime), frame_(frame), engine_(engine) {}
    ~RoutineScheduler();

    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component* owner);
    void setPaused(Component* owner, bool paused);
    bool isRunning(RoutineId id) const;
    void tick();
    size_t count() const;

    double gameTime() const { return *gameTime_; }
    double realTime() const { return *realTime_; }
    long frame() const { return *frame_; }

private:
    void resume(RoutineTask& t);
    void compact();
    const double* gameTime_;
    const double* realTime_;
    const long* frame_;
    Engine* engine_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId nextId_ = 0;
    int ticking_ = 0;
};

// Awaitables ---------------------------------------------------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float gameSeconds) {
    return {WaitKind::GameTime, gameSeconds};
}
inline WaitAwaiter waitReal(float realSeconds) {
    return {WaitKind::RealTime, realSeconds};
}
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0};
}
inline UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace qm
