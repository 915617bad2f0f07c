#include "game/gameplay/MusicManager.h"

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
