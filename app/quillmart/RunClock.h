#pragma once
// How far a run of --seconds N has got. Game seconds, except in a frame whose game time the time
// scale held below real time (a full-screen ad holds it at 0.0001, the pause menu at 0): there the
// frame's real time counts (capped as the engine caps a stalled frame). So a run always ends,
// within N game seconds plus the real time the game stood frozen and never later than N seconds
// of steps; a run without a freeze ends on the very frame it always did.
#include <algorithm>

#include "engine/core/Time.h"

class RunClock {
public:
    // After each engine step.
    void add(const qm::Time& t) {
        // Judged by the frame's own times: the scale may change during the frame (an ad opening).
        const double full = std::min(double(t.unscaledDeltaTime), double(t.maximumDeltaTime));
        frozen_ += std::max(0.0, full - double(t.deltaTime));
        seconds_ = t.time + frozen_;
    }
    double seconds() const { return seconds_; }

private:
    double frozen_ = 0;
    double seconds_ = 0;
};
