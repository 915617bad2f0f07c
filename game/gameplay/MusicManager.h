#pragma once
// The shared sound service of both scenes: the button click, music, sound effects and the
// delivery countdown's ticking. Every system's click sound is BtnClickSound(). Interface sounds
// play on the music source, so the music switch silences them too; the shop's own sounds (steps,
// the door, boxes, packs, money, the pack opening, the level-up) and its room tone play on the
// sound source, so the sound switch silences those.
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
    // The shop's sound effects (Sound()) and the room tone the sound source loops.
    AudioClipPtr footstep1, footstep2, doorOpen, doorClose, boxPickUp, boxPutDown, packPlaced, till, coin, note,
        packTear, cardReveal, levelUp, ambience;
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
    // Plays one of the shop's sound effects once on the sound source; without a manager in the
    // scene (a test's bare stage) nothing plays.
    static void Sound(AudioClipPtr MusicManager::*clip, float volume = 1.0f);

protected:
    void awake() override;
};

}  // namespace qm
