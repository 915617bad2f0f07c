#pragma once
// The shared sound service of both scenes: the button click, music, sound effects and the
// delivery countdown's ticking. Every system's click sound is BtnClickSound(). Interface sounds
// play on the music source, so the music switch silences them too.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

class MusicManager : public Component {
public:
    static MusicManager* Instance();

    // `clock`, `swoosh1` and `swoosh2` are authored but nothing plays them.
    AudioClipPtr btnClick_SFX, arrived, clock, swoosh1, swoosh2;
    Ref<AudioSource> musicAudioSource;  // the music loop and every interface sound
    Ref<AudioSource> soundAudioSource;  // sound effects
    Ref<AudioSource> clockAudioSource;  // the delivery countdown's tick, looping (muted when idle)

    // Gives every empty clip its generated sound (scene builders call it before the sources play).
    void UseGeneratedClips();

    void BtnClickSound();
    // Plays a clip once on the music source.
    void PlayOneShot(const AudioClipPtr& clip);
    // true mutes the countdown tick, false unmutes it.
    void Clock_Tic_Tic(bool status);

protected:
    void awake() override;
};

}  // namespace qm
