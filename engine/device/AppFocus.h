#pragma once
// Whether the app is in the foreground. A phone pauses an app it sends to the background; on
// desktop the window losing its focus (or being minimised) stands for that, and getting it back
// for the resume. The window loop reports the changes; headless runs and tests call setPaused.
#include "engine/core/Event.h"
#include "engine/core/System.h"

namespace qm {

class Engine;

class AppFocus : public System {
public:
    explicit AppFocus(Engine&) {}

    // Fires onPause(paused) when the state changes; repeating the current state does nothing.
    void setPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        onPause.invoke(paused);
    }
    bool paused() const { return paused_; }

    Event<bool> onPause;  // true: sent to the background; false: back in front

private:
    bool paused_ = false;
};

}  // namespace qm
