#pragma once
// A timeline: a length in seconds and tracks evaluated at a time. A track acts on its own target
// (held by Ref, so a destroyed target is skipped):
//   TransformTrack  keys of position and rotation, linear between keys, held before the first
//                   and after the last (a camera follows it like any object);
//   ActivationTrack windows during which the target is active, inactive outside them;
//   SignalTrack     markers that fire their event once when the play head passes their time.
// The director (PlayableDirector) owns the play head; tracks only see "from -> to" moves.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qm {

class GameObject;

class Track {
public:
    virtual ~Track() = default;
    // The play head moved from `from` to `to` (to >= from, or a jump back when `to` < `from`).
    // `skipped` is true when the move is a jump (setTime, skip to the end) rather than play.
    virtual void evaluate(double from, double to, bool skipped) = 0;
    // The director stopped (the end reached, or stop()): leave the target as the track says.
    virtual void onStop() {}
    // The last time this track does something; the timeline is at least this long.
    virtual double end() const = 0;
    std::string name;
};

class TransformTrack : public Track {
public:
    struct Key {
        double time;
        glm::vec3 position;
        glm::quat rotation{1, 0, 0, 0};
    };
    explicit TransformTrack(GameObject* target) : target_(target) {}
    TransformTrack& key(double time, glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // The pose at `t` (keys are kept sorted by time; none: identity at the origin).
    Key sample(double t) const;
    void evaluate(double from, double to, bool skipped) override;
    double end() const override { return keys_.empty() ? 0 : keys_.back().time; }

private:
    Ref<GameObject> target_;
    std::vector<Key> keys_;
};

class ActivationTrack : public Track {
public:
    enum class AfterPlay { Inactive, Active, LeaveAsIs };
    explicit ActivationTrack(GameObject* target) : target_(target) {}
    // Active from `start` (inclusive) to `end` (exclusive).
    ActivationTrack& window(double start, double end);
    bool activeAt(double t) const;
    void evaluate(double from, double to, bool skipped) override;
    void onStop() override;
    double end() const override;
    AfterPlay afterPlay = AfterPlay::Inactive;

private:
    Ref<GameObject> target_;
    std::vector<std::pair<double, double>> windows_;
};

class SignalTrack : public Track {
public:
    struct Marker {
        double time;
        Event<> event;
        // Fired also when a jump passes it (the default: the game state a marker sets must not
        // be lost to a skip); false for cues that only make sense while watching (a sound).
        bool fireWhenSkipped = true;
    };
    Marker& marker(double time, bool fireWhenSkipped = true);
    void evaluate(double from, double to, bool skipped) override;
    double end() const override;

private:
    std::vector<std::unique_ptr<Marker>> markers_;
};

class Timeline {
public:
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *t;
        tracks_.push_back(std::move(t));
        return ref;
    }
    // The set length, or the end of the longest track when that is later.
    double duration() const;
    void setDuration(double seconds) { duration_ = seconds; }
    const std::vector<std::unique_ptr<Track>>& tracks() const { return tracks_; }

private:
    double duration_ = 0;
    std::vector<std::unique_ptr<Track>> tracks_;
};

}  // namespace qm
