#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qm {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::vector<float> silence(float seconds) {
    return std::vector<float>(size_t(seconds * SoundSynth::kRate), 0.0f);
}

// A decaying sine partial added into `out` from `start` seconds.
void tone(std::vector<float>& out, float start, float freq, float seconds, float gain, float decay) {
    size_t s0 = size_t(start * SoundSynth::kRate);
    size_t n = size_t(seconds * SoundSynth::kRate);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = float(i) / SoundSynth::kRate;
        float attack = std::min(1.0f, t / 0.004f);  // no click at the onset
        out[s0 + i] += gain * attack * std::exp(-decay * t) * std::sin(kTau * freq * t);
    }
}

// Deterministic noise, so the sounds are the same on every run.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

AudioClipPtr make(const char* name, std::vector<float> s, float peak = 0.7f) {
    normalise(s, peak);
    return std::make_shared<AudioClip>(name, SoundSynth::kRate, std::move(s));
}

}  // namespace

AudioClipPtr SoundSynth::click() {
    auto s = silence(0.06f);
    tone(s, 0, 1800, 0.06f, 1.0f, 90);
    tone(s, 0, 900, 0.06f, 0.5f, 60);
    return make("btnClick_SFX", std::move(s), 0.5f);
}

AudioClipPtr SoundSynth::deliveryChime() {
    auto s = silence(1.2f);
    const float notes[] = {659.25f, 830.61f, 987.77f};  // E5, G#5, B5
    for (int i = 0; i < 3; ++i) {
        tone(s, 0.15f * float(i), notes[i], 0.9f, 1.0f, 4.0f);
        tone(s, 0.15f * float(i), notes[i] * 2, 0.5f, 0.25f, 7.0f);
    }
    return make("arrived", std::move(s));
}

AudioClipPtr SoundSynth::clockTick() {
    auto s = silence(1.0f);
    Noise n;
    for (size_t i = 0; i < size_t(0.012f * kRate); ++i)
        s[i] = n.next() * std::exp(-float(i) / (0.003f * kRate));
    tone(s, 0, 3200, 0.02f, 0.6f, 300);
    return make("clock", std::move(s), 0.4f);
}

AudioClipPtr SoundSynth::swoosh(int variant) {
    float len = variant == 2 ? 0.45f : 0.3f;
    auto s = silence(len);
    Noise n;
    n.state += std::uint32_t(variant);
    float lp = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / float(s.size());
        float env = std::sin(std::numbers::pi_v<float> * t);
        float cutoff = variant == 2 ? 0.02f + 0.2f * (1 - t) : 0.02f + 0.2f * t;  // rising or falling
        lp += cutoff * (n.next() - lp);
        s[i] = lp * env * env;
    }
    return make(variant == 2 ? "swoosh2" : "swoosh1", std::move(s), 0.5f);
}

AudioClipPtr SoundSynth::cash() {
    auto s = silence(0.7f);
    Noise n;
    for (size_t i = 0; i < size_t(0.12f * kRate); ++i)
        s[i] += 0.25f * n.next() * std::exp(-float(i) / (0.04f * kRate));
    tone(s, 0.05f, 2093.0f, 0.6f, 1.0f, 6);  // C7
    tone(s, 0.17f, 2637.0f, 0.5f, 0.9f, 6);  // E7
    return make("cash", std::move(s));
}

AudioClipPtr SoundSynth::music() {
    auto s = silence(8.0f);
    // Four bars of soft broken chords: C, Am, F, G.
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f},
                                {220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {196.0f, 246.94f, 293.66f}};
    for (int bar = 0; bar < 4; ++bar)
        for (int beat = 0; beat < 8; ++beat) {
            float t = float(bar) * 2.0f + float(beat) * 0.25f;
            tone(s, t, chords[bar][beat % 3] * (beat % 4 == 3 ? 2.0f : 1.0f), 0.6f, 0.5f, 5);
            if (beat == 0) tone(s, t, chords[bar][0] / 2, 1.9f, 0.6f, 1.5f);
        }
    return make("music", std::move(s), 0.35f);
}

}  // namespace qm
