/*
 * Plays clips through the AudioSystem with and without an open device, and checks when a source
 * counts as playing. Sounds boots a scene with a music and a clock source, notes the name of each
 * clip reported as played, and steps the engine at 60 frames a second. Without a device, clips
 * advance with those steps; an open device is given real time to play. The last test looks at the
 * generated samples alone and needs no engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/HangGuard.h"

using namespace qm;

namespace {

struct Sounds {
    Engine engine;
    AudioSource* music = nullptr;
    AudioSource* clock = nullptr;
    std::vector<std::string> played;
    explicit Sounds(bool headless = true) {
        engine.headless = headless;
        // music and clock stay null until boot has built this scene. The lambdas here and below
        // keep this, so a Sounds must stay where it was constructed.
        engine.registerScene("S", [this](Scene& s) {
            GameObject& mm = s.createObject("MusicManager");
            music = &mm.addComponent<AudioSource>();
            music->clip = SoundSynth::music();
            music->loop = true;
            clock = &mm.addComponent<AudioSource>();
            clock->clip = SoundSynth::clockTick();
            clock->loop = true;
        });
        engine.boot("S");
        engine.service<AudioSystem>().played.addListener(
            [this](const AudioClip& c, const AudioSource&) { played.push_back(c.name()); });
    }
    void seconds(float s) {
        // Rounding keeps a float product just under a whole number from losing a frame: 1.1 s is
        // 66 steps.
        for (int i = 0; i < int(std::lround(s * 60)); ++i) engine.step(1.0f / 60.0f);
    }
};

}  // namespace

TEST(Audio, HeadlessSourcesKeepTimeWithoutADevice) {
    Sounds s;
    AudioSystem& audio = s.engine.service<AudioSystem>();
    EXPECT_EQ(audio.backendName(), "null");
    auto click = SoundSynth::click();
    s.music->playOneShot(click);
    s.music->playOneShot(click);
    s.clock->play();
    // Each one-shot is reported separately, even for the same clip, and in the order of the calls.
    EXPECT_EQ(s.played, (std::vector<std::string>{"btnClick_SFX", "btnClick_SFX", "clock"}));
    EXPECT_TRUE(s.clock->isPlaying());
    EXPECT_FALSE(s.music->isPlaying()) << "one-shots are not the source's own clip";

    s.clock->mute = true;  // the countdown tick muted: it keeps time silently
    // The tick lasts one second, so three seconds take it past its end several times: only the
    // loop can keep it playing.
    s.seconds(3);
    EXPECT_TRUE(s.clock->isPlaying());
    s.clock->stop();
    EXPECT_FALSE(s.clock->isPlaying());

    // A non-looping clip ends after its length; the global pause holds it.
    s.clock->loop = false;
    s.clock->play();
    audio.setPaused(true);
    // Two seconds are twice the clip's length, so it would have ended if paused time counted. The
    // 1.1 s after the pause then cover the whole clip.
    s.seconds(2);
    EXPECT_TRUE(s.clock->isPlaying());
    audio.setPaused(false);
    s.seconds(1.1f);
    EXPECT_FALSE(s.clock->isPlaying());

    // Disabling a source silences it.
    s.music->play();
    s.music->setEnabled(false);
    EXPECT_FALSE(s.music->isPlaying());
    s.music->setEnabled(true);
    s.music->playOneShot(nullptr);  // nothing to play: ignored
    // Two clicks, the clock twice and the music once. Neither enabling the source again nor the
    // null one-shot added a report.
    EXPECT_EQ(s.played.size(), 5u);
}

TEST(Audio, WithoutASoundCardTheDeviceFallsBackToTheDummyDriver) {
    LogCapture log;
    Sounds s;
    AudioSystem& audio = s.engine.service<AudioSystem>();
    // ALSA has no device on a machine without a sound card; elsewhere it simply opens.
    ASSERT_TRUE(audio.openDevice("alsa"));
    // Which driver opens depends on the machine, so the dummy's name is checked only when the log
    // shows that the fallback was taken.
    if (log.contains("no sound device")) {
        EXPECT_EQ(audio.backendName(), "sdl:dummy");
    }
    s.music->playOneShot(SoundSynth::click());
    s.clock->play();
    EXPECT_TRUE(s.clock->isPlaying());
    audio.setPaused(true);
    audio.setPaused(false);
    s.clock->mute = true;
    s.seconds(0.1f);
    EXPECT_TRUE(s.clock->isPlaying()) << "a muted loop plays on";
    s.clock->stop();
    EXPECT_FALSE(s.clock->isPlaying());
    audio.closeDevice();
    EXPECT_EQ(audio.backendName(), "null");
}

TEST(Audio, AClipNoOneHoldsIsLetGoOnceItHasPlayed) {
    Sounds s;
    AudioSystem& audio = s.engine.service<AudioSystem>();
    ASSERT_TRUE(audio.openDevice());
    s.clock->play();  // its clip is held by the source
    // A sound made for one play (a video's sound track), dropped by its maker at once.
    s.music->playOneShot(std::make_shared<AudioClip>("blip", 44100, std::vector<float>(22050, 0.1f)));
    // One is the clock's clip, the other the blip. The blip runs for 22050 / 44100 = 0.5 s, so it
    // is still sounding after the short stretch stepped next.
    EXPECT_EQ(audio.convertedClips(), 2u);
    s.seconds(0.05f);
    EXPECT_EQ(audio.convertedClips(), 2u) << "kept while it plays";
    auto end = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
    // An open device plays at its own pace, however fast the engine is stepped, so the loop sleeps
    // between frames. The deadline turns a clip that is never let go into a failed check instead
    // of a hang.
    while (audio.convertedClips() > 1 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        s.seconds(1.0f / 60.0f);
    }
    EXPECT_EQ(audio.convertedClips(), 1u) << "the blip is let go, the held clip stays";
    EXPECT_TRUE(s.clock->isPlaying());
    audio.closeDevice();
}

TEST(Audio, GeneratedSoundsAreShortCleanAndDistinct) {
    struct Case {
        AudioClipPtr clip;
        float minLength, maxLength;
    };
    // Equal bounds pin an exact length, give or take 1e-4 s. They are used for the tick and the
    // music, the two clips the scene above plays in a loop.
    const Case cases[] = {
        {SoundSynth::click(), 0.03f, 0.1f},    {SoundSynth::deliveryChime(), 0.5f, 2.0f},
        {SoundSynth::clockTick(), 1.0f, 1.0f}, {SoundSynth::swoosh(1), 0.2f, 0.6f},
        {SoundSynth::swoosh(2), 0.2f, 0.6f},   {SoundSynth::cash(), 0.3f, 1.0f},
        {SoundSynth::music(), 8.0f, 8.0f},
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        names.insert(c.clip->name());
        EXPECT_GE(c.clip->length(), c.minLength - 1e-4f) << c.clip->name();
        EXPECT_LE(c.clip->length(), c.maxLength + 1e-4f) << c.clip->name();
        float peak = 0;
        for (float v : c.clip->samples()) {
            // This has to come before the peak: std::max(peak, NaN) returns peak, so a NaN sample
            // would otherwise pass unnoticed.
            ASSERT_TRUE(std::isfinite(v)) << c.clip->name();
            peak = std::max(peak, std::abs(v));
        }
        // The lower bound rules out a silent clip, the upper one samples beyond full scale.
        EXPECT_GT(peak, 0.2f) << c.clip->name();
        EXPECT_LE(peak, 1.0f) << c.clip->name();
    }
    // A set drops duplicates, so equal sizes mean that no two clips share a name, the two swooshes
    // included.
    EXPECT_EQ(names.size(), std::size(cases));
    EXPECT_EQ(SoundSynth::click()->samples(), SoundSynth::click()->samples()) << "the same on every run";
}
