#pragma once
// What the audio system started, clip by clip, through the null backend's `played` event: the
// sounds a player would hear (their source neither muted nor silent) and those a switch silenced.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace qm::testing {

class PlayedSounds {
public:
    explicit PlayedSounds(Engine& engine) {
        engine.service<AudioSystem>().played.addListener([this](const AudioClip& clip, const AudioSource& src) {
            (src.mute || src.volume <= 0 ? silenced : heard).push_back(clip.name());
        });
    }
    int heardCount(const std::string& clip) const { return int(std::count(heard.begin(), heard.end(), clip)); }
    int silencedCount(const std::string& clip) const {
        return int(std::count(silenced.begin(), silenced.end(), clip));
    }
    void clear() {
        heard.clear();
        silenced.clear();
    }

    std::vector<std::string> heard, silenced;
};

}  // namespace qm::testing
