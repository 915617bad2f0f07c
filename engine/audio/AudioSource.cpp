/*
 * Forwards play and stop requests to the engine's AudioSystem, which holds the sounds under way,
 * keyed by this source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace qm {

void AudioSource::play() {
    if (!clip) return;
    AudioSystem& audio = engine().service<AudioSystem>();
    // Replaces the main sound, while one-shots play on.
    audio.stopAll(*this, /*mainOnly=*/true);
    audio.start(*this, clip, loop, false, 1.0f);
}

void AudioSource::stop() {
    if (AudioSystem* a = engine().findService<AudioSystem>()) a->stopAll(*this, true);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    engine().service<AudioSystem>().start(*this, oneShot, false, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    // Without an audio system nothing is playing, so null means false.
    AudioSystem* a = engine().findService<AudioSystem>();
    return a && a->isPlayingMain(*this);
}

void AudioSource::onEnable() {
    // Plays on the first enable only; switching the source off and on does not repeat it.
    if (playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        play();
    }
}

void AudioSource::onDisable() {
    // False ends the one-shots too.
    if (AudioSystem* a = engine().findService<AudioSystem>()) a->stopAll(*this, false);
}

}  // namespace qm
