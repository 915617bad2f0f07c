/*
 * Moves a play head over a timeline and hands each move to the tracks as a from/to pair. Frame
 * updates, direct time changes and skips all go through moveTo(), and reaching the end while
 * playing leads to stop(). Handlers can change the state during a move, so it is tested again
 * before finishing.
 */
#include "engine/timeline/PlayableDirector.h"

#include <limits>

#include "engine/core/Engine.h"

namespace qm {

void PlayableDirector::play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (!timeline) return;
    if (state_ == State::Playing) stop();
    state_ = State::Playing;
    time_ = 0;
    fresh_ = true;
    played.invoke();
    // A handler of played may already have paused or stopped the director; the first evaluation is
    // then left out.
    if (state_ == State::Playing) moveTo(0, false);
}

void PlayableDirector::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void PlayableDirector::resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void PlayableDirector::stop() {
    if (state_ == State::Stopped) return;
    // Set before the tracks and handlers run, so a nested stop() returns at once and does not fire
    // stopped again.
    state_ = State::Stopped;
    if (timeline)
        for (const auto& t : timeline->tracks()) t->onStop();
    stopped.invoke();
}

void PlayableDirector::setTime(double seconds) {
    if (!timeline) return;
    double d = duration();
    time_ = seconds < 0 ? 0 : (seconds > d ? d : seconds);
    if (state_ == State::Stopped) return;  // evaluated when played
    moveTo(time_, true);
    if (state_ == State::Playing && time_ >= d) finish();
}

void PlayableDirector::skipToEnd() {
    if (state_ == State::Stopped || !timeline) return;
    time_ = duration();
    moveTo(time_, true);
    finish();
}

void PlayableDirector::onEnable() {
    if (playOnEnable) play();
}

void PlayableDirector::update() {
    if (state_ != State::Playing || !timeline) return;
    const Time& clock = engine().time();
    double dt = updateMode == UpdateMode::GameTime ? clock.deltaTime : clock.unscaledDeltaTime;
    double d = duration();
    time_ += dt;
    // With a length of 2 s, a step from 1.99 to 2.006 is cut to 2, so the tracks see the exact
    // end.
    if (time_ > d) time_ = d;
    moveTo(time_, false);
    if (state_ == State::Playing && time_ >= d) finish();
}

void PlayableDirector::moveTo(double t, bool skipped) {
    double from = fresh_ ? -std::numeric_limits<double>::infinity() : evaluated_;
    fresh_ = false;
    evaluated_ = t;
    // A track's event may stop or restart this director: keep the list alive and stop at once.
    std::shared_ptr<Timeline> keep = timeline;
    for (const auto& track : keep->tracks()) {
        track->evaluate(from, t, skipped);
        if (state_ == State::Stopped) return;
    }
}

void PlayableDirector::finish() {
    if (state_ != State::Stopped) stop();
}

}  // namespace qm
