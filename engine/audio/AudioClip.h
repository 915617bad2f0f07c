#pragma once
// A sound in memory: mono float samples at `sampleRate`. The game's sounds are generated at start
// (SoundSynth), so clips never come from files or downloads.
#include <memory>
#include <string>
#include <vector>

namespace qm {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    float length() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace qm
