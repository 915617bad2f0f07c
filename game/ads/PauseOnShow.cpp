#include "game/ads/PauseOnShow.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace qm {

void PauseOnShow::PauseApp(bool state) {
    // Paired: a second pause would record the paused scale and never give the game back.
    if (state == paused_) return;
    paused_ = state;
    Time& t = engine().time();
    AudioSystem& audio = engine().service<AudioSystem>();
    if (state) {
        recordedTimeScale_ = t.timeScale;
        recordedAudioPause_ = audio.paused();
        t.timeScale = kPausedTimeScale;
        audio.setPaused(true);
    } else {
        t.timeScale = recordedTimeScale_;
        audio.setPaused(recordedAudioPause_);  // sound switched off before stays off
    }
}

}  // namespace qm
