#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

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

// Noise through a one-pole low-pass (`cut` 0..1 of the way to each new sample) added into `out`
// over [start, start + seconds) with an attack and an exponential decay; `highPass` keeps what the
// low-pass took away instead (hiss rather than rumble).
void noise(std::vector<float>& out, Noise& n, float start, float seconds, float gain, float cut, float decay,
           bool highPass = false, float attack = 0.002f) {
    size_t s0 = size_t(start * SoundSynth::kRate);
    size_t len = size_t(seconds * SoundSynth::kRate);
    float lp = 0;
    for (size_t i = 0; i < len && s0 + i < out.size(); ++i) {
        float t = float(i) / SoundSynth::kRate;
        float x = n.next();
        lp += cut * (x - lp);
        float v = highPass ? x - lp : lp;
        out[s0 + i] += gain * std::min(1.0f, t / attack) * std::exp(-decay * t) * v;
    }
}

// A sine whose pitch glides from f0 to f1 (a creak, a swish's tone).
void glide(std::vector<float>& out, float start, float f0, float f1, float seconds, float gain, float decay) {
    size_t s0 = size_t(start * SoundSynth::kRate);
    size_t n = size_t(seconds * SoundSynth::kRate);
    float phase = 0;
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = float(i) / SoundSynth::kRate;
        float f = f0 + (f1 - f0) * t / seconds;
        phase += kTau * f / SoundSynth::kRate;
        float env = std::min(1.0f, t / 0.01f) * std::exp(-decay * t);
        // A few odd harmonics: wood and hinges are not pure tones.
        out[s0 + i] += gain * env * (std::sin(phase) + 0.3f * std::sin(3 * phase) + 0.15f * std::sin(5 * phase));
    }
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

// Peaks below: footsteps and the room tone lowest, the till and the level-up highest, the rest
// between, so a busy counter never drowns the music.

AudioClipPtr SoundSynth::footstep(int variant) {
    auto s = silence(0.16f);
    Noise n;
    n.state += std::uint32_t(variant) * 7919u;
    tone(s, 0, variant ? 105.0f : 95.0f, 0.12f, 1.0f, 45);
    noise(s, n, 0, 0.1f, 0.8f, 0.12f, 40);
    noise(s, n, 0.004f, 0.05f, 0.25f, 0.3f, 90, true);
    return make(variant ? "footstep2" : "footstep1", std::move(s), 0.22f);
}

AudioClipPtr SoundSynth::doorOpen() {
    auto s = silence(0.75f);
    Noise n;
    n.state += 11;
    noise(s, n, 0, 0.03f, 1.0f, 0.5f, 120, true);  // the latch
    tone(s, 0, 1400, 0.04f, 0.4f, 120);
    glide(s, 0.06f, 170, 260, 0.6f, 0.35f, 3.5f);    // the hinge
    noise(s, n, 0.06f, 0.6f, 0.15f, 0.05f, 3.5f);
    return make("doorOpen", std::move(s), 0.4f);
}

AudioClipPtr SoundSynth::doorClose() {
    auto s = silence(0.5f);
    Noise n;
    n.state += 23;
    tone(s, 0, 72, 0.4f, 1.0f, 14);  // the door meets its frame
    noise(s, n, 0, 0.25f, 0.7f, 0.08f, 22);
    noise(s, n, 0.09f, 0.03f, 0.5f, 0.5f, 120, true);  // and the latch catches
    tone(s, 0.09f, 1600, 0.04f, 0.25f, 120);
    return make("doorClose", std::move(s), 0.42f);
}

AudioClipPtr SoundSynth::boxPickUp() {
    auto s = silence(0.25f);
    Noise n;
    n.state += 31;
    noise(s, n, 0, 0.22f, 1.0f, 0.25f, 14, false, 0.06f);  // slid off the pile, swelling
    tone(s, 0.02f, 160, 0.15f, 0.4f, 25);
    return make("boxPickUp", std::move(s), 0.3f);
}

AudioClipPtr SoundSynth::boxPutDown() {
    auto s = silence(0.35f);
    Noise n;
    n.state += 37;
    tone(s, 0, 82, 0.3f, 1.0f, 22);
    tone(s, 0, 130, 0.2f, 0.4f, 35);
    noise(s, n, 0, 0.18f, 0.9f, 0.1f, 30);
    return make("boxPutDown", std::move(s), 0.38f);
}

AudioClipPtr SoundSynth::packPlaced() {
    auto s = silence(0.12f);
    Noise n;
    n.state += 41;
    noise(s, n, 0, 0.08f, 1.0f, 0.35f, 55, true);
    noise(s, n, 0.035f, 0.05f, 0.6f, 0.35f, 80, true);
    tone(s, 0, 2300, 0.05f, 0.3f, 90);
    return make("packPlaced", std::move(s), 0.28f);
}

AudioClipPtr SoundSynth::coin() {
    auto s = silence(0.45f);
    // Inharmonic partials ring like metal, not like a note.
    for (float at : {0.0f, 0.06f})
        for (auto [f, g] : {std::pair{3150.0f, 1.0f}, {4410.0f, 0.6f}, {5870.0f, 0.4f}, {7300.0f, 0.2f}})
            tone(s, at, f * (at > 0 ? 1.04f : 1.0f), 0.35f, g * (at > 0 ? 0.7f : 1.0f), 14);
    return make("coin", std::move(s), 0.32f);
}

AudioClipPtr SoundSynth::note() {
    auto s = silence(0.2f);
    Noise n;
    n.state += 43;
    noise(s, n, 0, 0.09f, 1.0f, 0.2f, 30, true, 0.015f);
    noise(s, n, 0.07f, 0.1f, 0.7f, 0.2f, 40, true, 0.01f);
    return make("note", std::move(s), 0.26f);
}

AudioClipPtr SoundSynth::packTear() {
    auto s = silence(0.45f);
    Noise n;
    n.state += 47;
    // Crackles: a burst of noise whose loudness jumps every few milliseconds.
    const size_t len = size_t(0.38f * kRate), grain = size_t(0.004f * kRate);
    float level = 0, lp = 0;
    for (size_t i = 0; i < len; ++i) {
        if (i % grain == 0) level = 0.4f + 0.6f * std::abs(n.next());
        float t = float(i) / kRate;
        float x = n.next();
        lp += 0.45f * (x - lp);
        s[i] += level * (x - lp) * std::min(1.0f, t / 0.02f) * std::exp(-5.0f * t);
    }
    return make("packTear", std::move(s), 0.42f);
}

AudioClipPtr SoundSynth::cardReveal() {
    auto s = silence(0.6f);
    Noise n;
    n.state += 53;
    noise(s, n, 0, 0.2f, 0.6f, 0.15f, 12, false, 0.08f);  // the card sweeps through the air
    tone(s, 0.12f, 1567.98f, 0.45f, 0.5f, 9);            // G6
    tone(s, 0.18f, 2349.32f, 0.4f, 0.35f, 10);           // D7
    return make("cardReveal", std::move(s), 0.36f);
}

AudioClipPtr SoundSynth::levelUp() {
    auto s = silence(1.6f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        tone(s, 0.1f * float(i), notes[i], 0.5f, 0.8f, 6);
        tone(s, 0.1f * float(i), notes[i] * 2, 0.3f, 0.2f, 10);
    }
    for (float f : notes) tone(s, 0.45f, f, 1.1f, 0.45f, 3);  // the chord held
    return make("levelUp", std::move(s), 0.5f);
}

AudioClipPtr SoundSynth::ambience() {
    const float seconds = 6.0f, fade = 0.5f;
    std::vector<float> room = silence(seconds + fade);
    Noise n;
    n.state += 59;
    // Low rumble of a room with a street outside, and the lamps' faint mains hum.
    float lp = 0, lp2 = 0;
    for (size_t i = 0; i < room.size(); ++i) {
        lp += 0.02f * (n.next() - lp);
        lp2 += 0.05f * (lp - lp2);
        float t = float(i) / kRate;
        room[i] = 3.0f * lp2 + 0.02f * std::sin(kTau * 100.0f * t) + 0.01f * std::sin(kTau * 200.0f * t);
    }
    // The tail folded over the start, so the loop has no seam.
    const size_t body = size_t(seconds * kRate), tail = room.size() - body;
    std::vector<float> s(room.begin(), room.begin() + std::ptrdiff_t(body));
    for (size_t i = 0; i < tail; ++i) {
        float w = float(i) / float(tail);
        s[i] = s[i] * w + room[body + i] * (1 - w);
    }
    return make("ambience", std::move(s), 0.08f);
}

}  // namespace qm
