/*
 * Runs a state machine over a shared, read-only controller, while parameter values, clip time and
 * fade belong to each animator. Public calls go through ensure(), which rebinds when the
 * controller pointer has changed. advance() then moves the clip time, fires the events it crossed
 * and takes at most one transition, in that order. pose() and currentState() only read the result.
 * current_ and previous_ point into the controller's own state list, so the graph must be complete
 * before an animator binds to it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qm {

std::string_view poseName(Pose p) {
    switch (p) {
        case Pose::Idle:
            return "Idle";
        case Pose::Walk:
            return "Walk";
        case Pose::PickUp:
            return "PickUp";
        case Pose::GiveMoney:
            return "GiveMoney";
        case Pose::Sit:
            return "Sit";
        case Pose::CardHold:
            return "CardHold";
        case Pose::PlayCard:
            return "PlayCard";
        case Pose::Win:
            return "Win";
        case Pose::Lose:
            return "Lose";
        case Pose::Talk:
            return "Talk";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn about a
    // pose missing above.
    return "Idle";
}

// Const, with mutable members, so that const readers such as pose() can bind on first use. Without
// a controller, or with a default state that does not exist, current_ is null and advance() and
// pose() return early.
void Animator::reset() const {
    boundTo_ = controller.get();
    values_ = controller ? controller->parameters() : std::map<std::string, bool>{};
    current_ = controller ? controller->findState(controller->defaultState()) : nullptr;
    previous_ = current_;
    time_ = 0;
    fade_ = fadeElapsed_ = 0;
}

void Animator::onEnable() {
    reset();
}
void Animator::update() {
    advance(engine().time().deltaTime);
}

void Animator::setBool(const std::string& name, bool value) {
    ensure();
    auto it = values_.find(name);
    // Only parameters declared in the controller can be set, so a misspelt name is reported
    // instead of creating a value no transition reads.
    if (it == values_.end()) {
        Log::warning("anim", "'" + gameObject().name + "' has no parameter '" + name + "'");
        return;
    }
    it->second = value;
}

bool Animator::getBool(const std::string& name) const {
    ensure();
    auto it = values_.find(name);
    // An unknown parameter reads as false without a warning, so a transition condition that
    // expects false holds for it.
    return it != values_.end() && it->second;
}

void Animator::enter(const AnimatorState* s, float fade) {
    // The blend starts from the state being left, even if that one was still fading in. On first
    // entry there is none, so the state blends from itself.
    previous_ = current_ ? current_ : s;
    current_ = s;
    time_ = 0;
    fade_ = std::max(fade, 0.0f);
    fadeElapsed_ = 0;
}

void Animator::crossFade(const std::string& state, float duration, bool restart) {
    ensure();
    if (!controller) return;
    const AnimatorState* s = controller->findState(state);
    if (!s) {
        Log::warning("anim", "'" + gameObject().name + "' has no state '" + state + "'");
        return;
    }
    if (s == current_ && !restart) return;
    enter(s, duration);
}

void Animator::advance(float dt) {
    ensure();
    if (!controller || !current_) return;
    dt *= speed * current_->speed;
    float before = time_;
    time_ += dt;
    fadeElapsed_ += dt;
    // Events whose clip time was crossed this frame, every loop for looping clips.
    const AnimatorState* playing = current_;
    for (const AnimationEvent& e : playing->events) {
        float len = playing->length;
        if (playing->loop) {
            // k0 and k1 number the loops in which the event time was last passed, before and after
            // this step, and the event fires once per difference. Example: length 1, event at
            // 0.25, time going from 0.2 to 1.3 gives k0 = -1 and k1 = 1, so it fires twice, for
            // 0.25 and 1.25.
            float k0 = std::floor((before - e.time) / len), k1 = std::floor((time_ - e.time) / len);
            if (before == 0 && e.time == 0) k0 -= 1;  // an event at the clip's start fires on entry
            for (float k = k0; k < k1; k += 1) {
                animationEvent.invoke(e.name);
                if (current_ != playing) return;  // a listener switched state
            }
        } else if ((before < e.time || (before == 0 && e.time == 0)) && time_ >= e.time) {
            animationEvent.invoke(e.name);
            // The listener entered another state, so time_ now belongs to that one; the remaining
            // events and the transitions wait for the next frame.
            if (current_ != playing) return;
        }
    }
    // addState() keeps the length at 0.001 or more, so this never divides by zero.
    float normalized = time_ / current_->length;
    // Order of adding is priority: the first transition that passes wins. With an exit time of
    // 0.75, a 2-second clip must have reached 1.5 seconds.
    for (const AnimatorTransition& t : controller->transitions()) {
        if (!t.from.empty() && t.from != current_->name) continue;
        if (t.from.empty() && t.to == current_->name) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        bool ok = std::all_of(t.conditions.begin(), t.conditions.end(),
                              [&](const AnimatorCondition& c) { return getBool(c.parameter) == c.value; });
        if (!ok) continue;
        // A transition to an unknown state is passed over and the later ones still get their
        // chance.
        if (const AnimatorState* to = controller->findState(t.to)) {
            enter(to, t.duration);
            break;
        }
    }
}

AnimatorStateInfo Animator::currentState(int) const {
    ensure();
    if (!current_) return {};
    return {current_->name, time_ / current_->length, current_->length};
}

PoseSample Animator::pose() const {
    ensure();
    PoseSample p;
    if (!current_) return p;
    p.pose = current_->pose;
    p.time = time_;
    p.normalizedTime = time_ / current_->length;
    p.previous = previous_ ? previous_->pose : current_->pose;
    // Example: 0.1 into a fade of 0.4 gives a weight of 0.25. Without a fade the weight is 1 at
    // once.
    p.blend = fade_ > 0 ? std::min(fadeElapsed_ / fade_, 1.0f) : 1.0f;
    return p;
}

void Animator::bindEvent(const std::string& name, std::function<void()> fn) {
    animationEvent.bindPersistent([name, fn = std::move(fn)](const std::string& e) {
        if (e == name) fn();
    });
}

}  // namespace qm
