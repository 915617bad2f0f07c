#pragma once
// The audio service. Windowed runs open the sound device through SDL2_mixer; when none opens
// (no sound card: ALSA fails) it falls back to SDL's silent dummy driver, and headless runs use a
// null backend that only keeps time, so the game never fails to start for want of sound. Either
// way sources report what is playing and `played` tells tests what started.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace qm {

class AudioSource;
class Engine;

class AudioSystem : public System {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Opens the device with SDL's driver `driver` (null: SDL's choice), falling back to the dummy
    // driver. Returns false only when even that fails (then the null backend stays).
    bool openDevice(const char* driver = nullptr);
    void closeDevice();
    bool deviceOpen() const { return deviceOpen_; }
    // "null", or "sdl:" + the SDL audio driver in use.
    std::string backendName() const;

    // Global pause of every sound (the main menu's sound switch).
    void setPaused(bool on);
    bool paused() const { return paused_; }

    // Fired for every sound started (clip, the source that plays it).
    Event<const AudioClip&, const AudioSource&> played;

    // Called by AudioSource.
    void start(AudioSource& src, const AudioClipPtr& clip, bool loop, bool oneShot, float volumeScale);
    void stopAll(AudioSource& src, bool mainOnly);
    bool isPlayingMain(const AudioSource& src) const;
    // Clips converted for the mixer and kept (one per clip that is held or still playing).
    std::size_t convertedClips() const { return chunks_.size(); }

    void update(float dt) override;

private:
    struct Voice {
        Ref<AudioSource> source;
        AudioClipPtr clip;
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1;
        int channel = -1;   // SDL mixer channel
        double endsAt = 0;  // null backend: on the audio clock
    };
    void* chunkFor(const AudioClipPtr& clip);  // Mix_Chunk*
    void applyVolume(const Voice& v);
    void halt(Voice& v);

    Engine& engine_;
    bool deviceOpen_ = false;
    bool paused_ = false;
    double clock_ = 0;  // seconds of unpaused real time, for the null backend
    int deviceRate_ = 44100, deviceChannels_ = 2;
    unsigned short deviceFormat_ = 0;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, std::pair<AudioClipPtr, void*>> chunks_;
};

}  // namespace qm
