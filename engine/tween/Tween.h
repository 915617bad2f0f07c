#pragma once
// One animation over time, owned by the Tweens service. Created by the service's factories
// (moveTo, scaleTo, value, path, sequence …), it starts by itself: made during a frame, it
// captures and shows its start value that frame and advances from the next; made between
// frames (a test, a scene builder), it advances with the next frame.
//
//   tweens.scaleTo(card.transform(), glm::vec3(0.146f), 0.25f).setEase(Ease::OutBack);
//   tweens.moveTo(box, target, 0.5f).setDelay(0.2f).onComplete([&] { … });
//
// The reference a factory returns stays valid until the tween ends; keep a TweenHandle to
// reach it later. A tween linked to an object (every transform tween is linked to its game
// object) ends quietly when that object is destroyed: no further writes, no callbacks.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace qm {

class Sequence;
class Tweens;
class TweenHandle;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings: take effect before the tween starts (a sequence reads the delay when the
    // tween is added to it).
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    Tween& setId(std::string id);
    Tween& setLink(Object& owner);       // ends quietly once owner is destroyed
    Tween& setRealTime(bool on = true);  // unscaled real time instead of game time
    // Property tweens: the value given is added to the start value instead of replacing it.
    Tween& setRelative(bool on = true);

    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);  // after every step that changed the value
    Tween& onComplete(std::function<void()> fn);

    Tween& pause();
    Tween& play();
    // Stops the tween where it is (no completion) or, with complete, jumps to the end first and
    // fires the completion.
    void kill(bool complete = false);
    void complete() { kill(true); }

    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool isComplete() const { return completed_; }
    bool isNested() const { return parent_ != nullptr; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }  // one loop, delay excluded
    // All loops, delay excluded; infinite for endless loops.
    float fullDuration() const {
        return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * float(loops_);
    }
    float elapsed() const { return position_; }  // seconds played since the delay ended
    const std::string& id() const { return id_; }
    Object* link() const { return link_.get(); }
    bool linkLost() const { return hasLink_ && !link_; }
    bool usesRealTime() const { return realTime_; }
    TweenHandle handle();

protected:
    explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
    // Captures the start value; called once, when the tween's first frame after its delay comes.
    virtual void begin() {}
    // Shows the tween at `loopTime` seconds into the current loop (0 … duration); a yoyo loop
    // plays back by passing falling times.
    virtual void render(float loopTime) = 0;
    // Shaped progress (0 … 1, beyond for overshooting curves) at loopTime.
    float progress(float loopTime) const {
        return evaluateEase(ease_, duration_ > 0 ? loopTime / duration_ : 1.0f);
    }
    Ease ease_ = kDefaultEase;
    bool relative_ = false;
    float duration_;

private:
    friend class Tweens;
    friend class Sequence;
    // Advances a top-level tween by dt seconds (delay first).
    void advance(float dt);
    // Places a tween at `time` seconds after its start (delay excluded); fires start, update
    // and completion as it crosses them. Used by advance and by a parent sequence.
    void seek(float time);
    void finish(bool fireComplete);

    float delay_ = 0;
    float delayLeft_ = -1;  // -1: not yet armed
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::string id_;
    bool hasLink_ = false;
    Ref<Object> link_;
    bool realTime_ = false;
    bool paused_ = false;
    bool begun_ = false;
    bool completed_ = false;
    bool killed_ = false;
    float position_ = 0;
    Sequence* parent_ = nullptr;
    long createdFrame_ = -1;  // frame count when made: a tween made during a frame advances from the next
    std::function<void()> onStart_, onUpdate_, onComplete_;
};

// A weak reference to a tween that may already have ended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> t) : t_(std::move(t)) {}
    Tween* get() const {
        auto p = t_.lock();
        return p && p->isActive() ? p.get() : nullptr;
    }
    bool isActive() const { return get() != nullptr; }
    void kill(bool complete = false) const {
        if (Tween* t = get()) t->kill(complete);
    }
    explicit operator bool() const { return isActive(); }

private:
    std::weak_ptr<Tween> t_;
};

}  // namespace qm
