/*
 * Turns a play head move into changes on target objects. Pose and activation depend only on the
 * new time, so they work for jumps in either direction, while signals need both ends of the move
 * to find the markers passed. Keys and markers are inserted in time order, which the searches and
 * the end times rely on.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace qm {

TransformTrack& TransformTrack::key(double time, glm::vec3 position, glm::quat rotation) {
    Key k{time, position, rotation};
    // A key with the same time as an existing one goes after it, so equal times keep the order
    // they were added in.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](double t, const Key& other) { return t < other.time; });
    keys_.insert(at, k);
    return *this;
}

TransformTrack::Key TransformTrack::sample(double t) const {
    if (keys_.empty()) return {t, glm::vec3(0), glm::quat(1, 0, 0, 0)};
    if (t <= keys_.front().time) return keys_.front();
    if (t >= keys_.back().time) return keys_.back();
    // The returns above leave t strictly between the first and last key, so this finds a key that
    // has one before it. With keys at 1 and 3, t = 1.5 gives f = 0.25.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](double time, const Key& other) { return time < other.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float f = b.time > a.time ? float((t - a.time) / (b.time - a.time)) : 1.0f;
    return {t, glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}

void TransformTrack::evaluate(double, double to, bool) {
    GameObject* go = target_.get();
    // Without keys sample() returns the origin, so the target is left where it is instead of being
    // moved there.
    if (!go || keys_.empty()) return;
    Key k = sample(to);
    go->transform().setPosition(k.position);
    go->transform().setRotation(k.rotation);
}

ActivationTrack& ActivationTrack::window(double start, double end) {
    windows_.emplace_back(start, end);
    return *this;
}

bool ActivationTrack::activeAt(double t) const {
    // The open end lets windows 0 to 1 and 1 to 2 adjoin: at exactly 1 only the second one
    // matches.
    return std::any_of(windows_.begin(), windows_.end(),
                       [t](const auto& w) { return t >= w.first && t < w.second; });
}

void ActivationTrack::evaluate(double, double to, bool) {
    GameObject* go = target_.get();
    if (!go) return;
    bool on = activeAt(to);
    if (go->activeSelf() != on) go->setActive(on);
}

void ActivationTrack::onStop() {
    GameObject* go = target_.get();
    if (!go || afterPlay == AfterPlay::LeaveAsIs) return;
    bool on = afterPlay == AfterPlay::Active;
    if (go->activeSelf() != on) go->setActive(on);
}

double ActivationTrack::end() const {
    double e = 0;
    for (const auto& w : windows_) e = std::max(e, w.second);
    return e;
}

SignalTrack::Marker& SignalTrack::marker(double time, bool fireWhenSkipped) {
    auto m = std::make_unique<Marker>();
    m->time = time;
    m->fireWhenSkipped = fireWhenSkipped;
    // The marker lives on the heap, so this reference stays valid when later insertions move the
    // pointers in the vector.
    Marker& ref = *m;
    auto at =
        std::upper_bound(markers_.begin(), markers_.end(), time,
                         [](double t, const std::unique_ptr<Marker>& other) { return t < other->time; });
    markers_.insert(at, std::move(m));
    return ref;
}

void SignalTrack::evaluate(double from, double to, bool skipped) {
    // Half-open (from, to]: a marker at 0 fires on the first evaluation from "before 0" (the
    // director starts its play head at -inf for that); a jump back fires nothing.
    if (to <= from) return;
    for (const auto& m : markers_) {
        // A move from 0.5 to 1 fires a marker at 1, and the next move, starting at 1, does not
        // fire it again.
        if (m->time > from && m->time <= to && (!skipped || m->fireWhenSkipped)) m->event.invoke();
    }
}

double SignalTrack::end() const {
    return markers_.empty() ? 0 : markers_.back()->time;
}

double Timeline::duration() const {
    double d = duration_;
    for (const auto& t : tracks_) d = std::max(d, t->end());
    return d;
}

}  // namespace qm
