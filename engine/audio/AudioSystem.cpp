/*
 * Plays clips for audio sources on mixer channels, or only keeps time when no device is open.
 * start() fetches a converted chunk from the cache, claims a channel and records a voice; update()
 * then refreshes volumes, drops voices that have ended and frees chunks no longer needed. Voices
 * and chunks belong to the open device, so closeDevice() halts the channels first, frees the
 * chunks next and shuts the mixer last.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qm {
namespace {
constexpr int kMixChannels = 32;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    if (!engine.headless) openDevice();
}

AudioSystem::~AudioSystem() {
    closeDevice();
}

bool AudioSystem::openDevice(const char* driver) {
    closeDevice();
    // The driver hint holds for one attempt only and is then cleared, so a later open with a null
    // name is not bound to it.
    auto tryOpen = [&](const char* name) {
        if (name) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
        bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        if (!ok) {
            Log::warning("audio", std::string("no sound device with driver '") + (name ? name : "default") +
                                      "': " + SDL_GetError());
            // If SDL audio started but the mixer did not, the subsystem must go down again, or the
            // next attempt would keep the same driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (name) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
        return ok;
    };
    if (!tryOpen(driver)) {
        if (!tryOpen("dummy")) {
            Log::error("audio", "no audio at all; the game stays silent");
            return false;
        }
        Log::info("audio", "playing through the silent dummy driver");
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The mixer may have opened with other values than those requested, and chunkFor() must
    // convert to what the device really uses.
    Mix_QuerySpec(&freq, &format, &channels);
    deviceRate_ = freq;
    deviceFormat_ = format;
    deviceChannels_ = channels;
    Mix_AllocateChannels(kMixChannels);
    deviceOpen_ = true;
    if (paused_) Mix_Pause(-1);
    return true;
}

void AudioSystem::closeDevice() {
    // Voices begun on the null backend stay in the list here; once a device is open, update()
    // drops them because they have no channel.
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    for (Voice& v : voices_) v.channel = -1;
    voices_.clear();
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(entry.second));
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

std::string AudioSystem::backendName() const {
    if (!deviceOpen_) return "null";
    const char* d = SDL_GetCurrentAudioDriver();
    return std::string("sdl:") + (d ? d : "?");
}

// Without a device the flag alone stops the clock in update(), so timed voices do not run out
// during a pause.
void AudioSystem::setPaused(bool on) {
    paused_ = on;
    if (!deviceOpen_) return;
    if (on)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// The cache is keyed by address and each entry also holds the clip, so the address cannot be
// reused by another clip while the entry exists.
void* AudioSystem::chunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
    // Convert the float mono clip into the device's format once; the chunk owns the buffer.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), deviceFormat_, Uint8(deviceChannels_),
                          deviceRate_) < 0) {
        Log::error("audio", "cannot convert clip '" + clip->name() + "': " + SDL_GetError());
        return nullptr;
    }
    size_t bytes = clip->samples().size() * sizeof(float);
    cvt.len = int(bytes);
    // Conversion happens in place and may grow the data, hence len_mult. SDL_malloc matches the
    // SDL_free that Mix_FreeChunk uses.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * size_t(std::max(1, cvt.len_mult))));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip->samples().data(), bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    // The chunk wraps this buffer without copying it. One second of mono float at 44100 Hz is
    // 176400 bytes, and as 16-bit stereo at the same rate it is 176400 again.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, Uint32(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

void AudioSystem::applyVolume(const Voice& v) {
    if (v.channel < 0) return;
    const AudioSource* s = v.source.get();
    // A source volume of 0.5 with a scale of 0.5 gives 0.25, which is 32 of the mixer's 128 steps.
    float vol = s && !s->mute ? std::clamp(s->volume * v.volumeScale, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(v.channel, int(std::lround(vol * MIX_MAX_VOLUME)));
}

void AudioSystem::halt(Voice& v) {
    if (deviceOpen_ && v.channel >= 0) Mix_HaltChannel(v.channel);
    // Forgetting the channel keeps a second halt from cutting off another sound that has since
    // taken it.
    v.channel = -1;
}

void AudioSystem::start(AudioSource& src, const AudioClipPtr& clip, bool loop, bool oneShot,
                        float volumeScale) {
    if (!clip) return;
    Voice v;
    v.source = &src;
    v.clip = clip;
    v.loop = loop;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.endsAt = loop ? INFINITY : clock_ + clip->length();
    if (deviceOpen_) {
        auto* chunk = static_cast<Mix_Chunk*>(chunkFor(clip));
        // A failed conversion and a full mixer both give -1; then no voice is stored and played
        // does not fire.
        int ch = chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
        if (ch < 0) {
            Log::warning("audio", "no free channel for '" + clip->name() + "'");
            return;
        }
        // The mixer picked a free channel: any voice we still map to it has ended.
        std::erase_if(voices_, [ch](const Voice& o) { return o.channel == ch; });
        v.channel = ch;
        applyVolume(v);
    }
    // The voice is stored before the event, so a handler that calls isPlayingMain() already sees
    // it.
    voices_.push_back(v);
    played.invoke(*clip, src);
}

void AudioSystem::stopAll(AudioSource& src, bool mainOnly) {
    for (Voice& v : voices_)
        if (v.source.get() == &src && (!mainOnly || !v.oneShot)) {
            halt(v);
            v.source.reset();
        }
    // Erasing waits until the loop is over, since removing voices inside it would invalidate the
    // iteration.
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
}

bool AudioSystem::isPlayingMain(const AudioSource& src) const {
    for (const Voice& v : voices_)
        if (v.source.get() == &src && !v.oneShot) return true;
    return false;
}

void AudioSystem::update(float) {
    // Unscaled time is used, so changes to the game's time scale do not shorten or stretch sounds
    // on the null backend.
    if (!paused_) clock_ += engine_.time().unscaledDeltaTime;
    for (Voice& v : voices_) {
        bool ended = !v.source;
        if (!ended && deviceOpen_) ended = v.channel < 0 || !Mix_Playing(v.channel);
        if (!ended && !deviceOpen_) ended = clock_ >= v.endsAt;
        if (ended) {
            if (v.source) halt(v);
            v.source.reset();
            continue;
        }
        applyVolume(v);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
    // A converted clip no one holds any more (a video's sound track once it is done) is freed: the
    // cache alone would keep every one for the whole run. Never while a channel still plays it.
    if (!deviceOpen_ || chunks_.empty()) return;
    const int channels = Mix_AllocateChannels(-1);
    std::erase_if(chunks_, [channels](auto& entry) {
        // A count of 1 means that only the cache itself still holds the clip.
        if (entry.second.first.use_count() > 1) return false;  // a source or a voice holds it
        auto* chunk = static_cast<Mix_Chunk*>(entry.second.second);
        // Mix_GetChunk also reports the last chunk of a finished channel, so Mix_Playing has to be
        // asked as well.
        for (int ch = 0; ch < channels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return false;
        Mix_FreeChunk(chunk);
        return true;
    });
}

}  // namespace qm
