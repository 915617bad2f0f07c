#pragma once
// Freezes the game while its view is on screen: all sound paused and the time scale almost 0
// (not 0, so routines waiting a frame still move); both put back when the view goes.
#include "engine/core/Component.h"

namespace qm {

class PauseOnShow : public Component {
public:
    static constexpr float kPausedTimeScale = 0.0001f;

    void PauseApp(bool state);
    bool paused() const { return paused_; }

protected:
    void onEnable() override { PauseApp(true); }
    void onDisable() override { PauseApp(false); }

private:
    float recordedTimeScale_ = 1;
    bool recordedAudioPause_ = false;
    bool paused_ = false;
};

}  // namespace qm
