#pragma once
// Plays clips: one looping or single "main" sound (play/stop) plus any number of one-shots.
// `mute` and `volume` act on everything the source is playing, at once; a muted source keeps
// playing silently (a countdown tick muted and unmuted resumes in step). Disabling the source
// stops its sounds.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace qm {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // The main clip is playing (one-shots not counted).
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool awakePlayed_ = false;
};

}  // namespace qm
