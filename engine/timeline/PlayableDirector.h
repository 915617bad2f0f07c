#pragma once
// Plays a Timeline on its object: play, pause, resume, stop, set the time, skip to the end. The
// play head advances in game time by default (a cut-scene freezes with the game) or in real time.
// Reaching the end evaluates the last instant, stops the tracks and fires `stopped` once.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/timeline/Timeline.h"

namespace qm {

class PlayableDirector : public Component {
public:
    enum class State { Stopped, Playing, Paused };
    enum class UpdateMode { GameTime, RealTime };

    std::shared_ptr<Timeline> timeline;
    UpdateMode updateMode = UpdateMode::GameTime;
    bool playOnEnable = false;

    void play();    // from the start (or on from a pause)
    void pause();   // holds the play head and the tracks' state
    void resume();  // a paused director plays on; otherwise nothing
    void stop();    // to the stopped state at once, `stopped` fired if it was playing or paused
    // Moves the play head; the tracks are evaluated at the new time as a jump. A time at or past
    // the end while playing ends the playback in this very call.
    void setTime(double seconds);
    // The end at once: every track jumps to the last instant (markers passed fire once), stop.
    void skipToEnd();

    double time() const { return time_; }
    double duration() const { return timeline ? timeline->duration() : 0; }
    State state() const { return state_; }
    bool playing() const { return state_ == State::Playing; }

    Event<> played;
    Event<> stopped;

protected:
    void onEnable() override;
    void update() override;

private:
    void moveTo(double t, bool skipped);
    void finish();

    State state_ = State::Stopped;
    double time_ = 0;
    double evaluated_ = 0;  // the time the tracks last saw; -1 before the first evaluation
    bool fresh_ = true;     // nothing evaluated since play(): markers at 0 still to fire
};

}  // namespace qm
