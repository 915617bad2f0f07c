/*
 * Turns elapsed time into a position inside the current loop and fires the callbacks. For a
 * top-level tween, advance uses up the delay first, then passes the running time to seek, which
 * begins the tween on its first call, renders, reports the update and ends through finish. Killing
 * with completion takes the same path by seeking to the end. Once completed_ or killed_ is set,
 * seek does nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/Sequence.h"

namespace qm {
namespace {
constexpr float kEndTolerance = 1e-5f;  // seconds
}  // namespace

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::setId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::setLink(Object& owner) {
    // Tells a tween that never had an owner from one whose owner is gone, since link_ is null in
    // both cases.
    hasLink_ = true;
    link_ = Ref<Object>(&owner);
    return *this;
}
Tween& Tween::setRealTime(bool on) {
    realTime_ = on;
    return *this;
}
Tween& Tween::setRelative(bool on) {
    relative_ = on;
    return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
// Only advance looks at paused_, so kill(true) still carries a paused tween to its end.
Tween& Tween::pause() {
    paused_ = true;
    return *this;
}
Tween& Tween::play() {
    paused_ = false;
    return *this;
}

TweenHandle Tween::handle() {
    return TweenHandle(weak_from_this());
}

void Tween::kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        // Endless loops have no end: they stop at the end of the loop they are in.
        float end = loops_ < 0 ? (std::floor(position_ / std::max(duration_, 1e-6f)) + 1) * duration_
                               : fullDuration();
        // Makes the loop count finite so that seek sees an end: at 2.5 s of 1 s loops, end is 3
        // and loops_ becomes 3. With fullDuration() still infinite, completion would not fire.
        if (loops_ < 0) loops_ = int(std::lround(end / std::max(duration_, 1e-6f)));
        seek(end);
    }
    killed_ = true;
}

void Tween::advance(float dt) {
    if (killed_ || completed_ || paused_) return;
    if (linkLost()) {
        killed_ = true;  // its object is gone: end without touching it or calling back
        return;
    }
    if (!begun_) {
        if (delayLeft_ < 0) delayLeft_ = delay_;
        delayLeft_ -= dt;
        if (delayLeft_ > kEndTolerance) return;
        // Time beyond the delay is played at once: 0.05 s left and a 0.15 s step start the tween
        // at 0.1 s.
        float overflow = -delayLeft_;
        delayLeft_ = 0;
        seek(overflow);
        return;
    }
    seek(position_ + dt);
}

void Tween::seek(float time) {
    if (killed_ || completed_) return;
    // Repeated here because kill reaches seek without passing through advance.
    if (linkLost()) {
        killed_ = true;
        return;
    }
    if (!begun_) {
        begun_ = true;
        begin();
        if (onStart_) onStart_();
        if (killed_) return;  // the start callback may kill it
    }
    float full = fullDuration();
    if (time < 0) time = 0;
    // Frame steps summed in float fall a hair short of round durations (400 x 5 ms < 2 s).
    bool done = time >= full - kEndTolerance;
    if (done) time = full;
    position_ = time;

    float loopTime;
    if (duration_ <= 0) {
        loopTime = 0;
    } else if (done) {
        // The end is placed by hand because the modulo below would wrap it to 0. Two yoyo loops
        // finish back at the start, three at duration_.
        bool backAtStart = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
        loopTime = backAtStart ? 0 : duration_;
    } else {
        float index = std::floor(time / duration_);
        loopTime = time - index * duration_;
        // Odd yoyo loops run backwards: 1.3 s into 1 s loops is index 1, so 0.3 becomes 0.7.
        if (loopType_ == LoopType::Yoyo && std::fmod(index, 2.0f) == 1.0f) loopTime = duration_ - loopTime;
    }
    if (duration_ <= 0 && done) loopTime = 0;
    render(duration_ <= 0 ? 0 : loopTime);
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (done) finish(true);
}

void Tween::finish(bool fireComplete) {
    if (completed_) return;
    // Set before the callback, so a complete() call from inside it cannot fire the completion
    // twice.
    completed_ = true;
    if (fireComplete && onComplete_) onComplete_();
    if (!parent_) killed_ = true;  // top-level tweens end here; nested ones belong to the sequence
}

}  // namespace qm
