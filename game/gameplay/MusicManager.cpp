/*
 * Plays one-shot sounds on shared sources and fills clips left empty with synthesised ones. Shop
 * effects are named by a pointer to a member, so a caller such as the footsteps needs no manager
 * in hand: the clip is read from whichever manager is registered at that moment. A missing manager
 * or source means silence.
 */
#include "game/gameplay/MusicManager.h"

#include <utility>

#include "engine/audio/SoundSynth.h"
#include "engine/core/InstanceSlot.h"

namespace qm {

MusicManager* MusicManager::Instance() {
    return InstanceSlot<MusicManager>::get();
}

void MusicManager::awake() {
    InstanceSlot<MusicManager>::set(this);
}

void MusicManager::UseGeneratedClips() {
    if (!btnClick_SFX) btnClick_SFX = SoundSynth::click();
    if (!arrived) arrived = SoundSynth::deliveryChime();
    if (!clock) clock = SoundSynth::clockTick();
    if (!swoosh1) swoosh1 = SoundSynth::swoosh(1);
    if (!swoosh2) swoosh2 = SoundSynth::swoosh(2);
    // Each row pairs a clip field with the function that makes its sound. The table's function
    // type takes no argument, so the two footsteps wrap their numbered calls in lambdas; these
    // must stay without captures to convert to a plain function pointer.
    const std::pair<AudioClipPtr MusicManager::*, AudioClipPtr (*)()> effects[] = {
        {&MusicManager::footstep1, [] { return SoundSynth::footstep(0); }},
        {&MusicManager::footstep2, [] { return SoundSynth::footstep(1); }},
        {&MusicManager::doorOpen, &SoundSynth::doorOpen},
        {&MusicManager::doorClose, &SoundSynth::doorClose},
        {&MusicManager::boxPickUp, &SoundSynth::boxPickUp},
        {&MusicManager::boxPutDown, &SoundSynth::boxPutDown},
        {&MusicManager::packPlaced, &SoundSynth::packPlaced},
        {&MusicManager::till, &SoundSynth::cash},
        {&MusicManager::coin, &SoundSynth::coin},
        {&MusicManager::note, &SoundSynth::note},
        {&MusicManager::packTear, &SoundSynth::packTear},
        {&MusicManager::cardReveal, &SoundSynth::cardReveal},
        {&MusicManager::levelUp, &SoundSynth::levelUp},
        {&MusicManager::ambience, &SoundSynth::ambience}};
    // Only empty fields are filled, so an authored clip is kept.
    for (auto [clip, make] : effects)
        if (!(this->*clip)) this->*clip = make();
}

void MusicManager::Sound(AudioClipPtr MusicManager::*clip, float volume) {
    MusicManager* m = Instance();
    AudioSource* s = m ? m->soundAudioSource.get() : nullptr;
    if (s) s->playOneShot(m->*clip, volume);
}

void MusicManager::BtnClickSound() {
    PlayOneShot(btnClick_SFX);
}

void MusicManager::PlayOneShot(const AudioClipPtr& clip) {
    if (AudioSource* s = musicAudioSource.get()) s->playOneShot(clip);
}

void MusicManager::Clock_Tic_Tic(bool status) {
    if (AudioSource* s = clockAudioSource.get()) s->mute = status;
}

}  // namespace qm
