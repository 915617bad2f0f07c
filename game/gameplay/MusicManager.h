#pragma once
// The shared sound service of both scenes: the button click, music, sound effects and the
// delivery countdown's ticking. Every system's click sound is BtnClickSound().
#include <string>

#include "engine/core/Component.h"

namespace qm {

class MusicManager : public Component {
public:
    static MusicManager* Instance();

    // Clip names; `clock`, `swoosh1` and `swoosh2` are authored but nothing plays them.
    std::string btnClick_SFX = "click", arrived = "arrived", clock = "clock", swoosh1 = "swoosh1",
                swoosh2 = "swoosh2";
    bool musicMuted = false;   // musicAudioSource (also the source of every interface sound)
    bool soundMuted = false;   // soundAudioSource
    bool clockMuted = true;    // clockAudioSource

    void BtnClickSound();
    // Plays a clip once on the music source.
    void PlayOneShot(const std::string& clip);
    // true mutes the countdown tick, false unmutes it.
    void Clock_Tic_Tic(bool status);

    int oneShotsPlayed() const { return oneShots_; }
    const std::string& lastOneShot() const { return last_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    int oneShots_ = 0;
    std::string last_;
};

}  // namespace qm
