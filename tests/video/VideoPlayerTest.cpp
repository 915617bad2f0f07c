/*
 * Plays real encoded clips through the engine's video player and checks its clock, picture, sound,
 * events and refusals. The fixture boots one scene with an image and a player on the same object
 * and records what the player and the audio service report. A test writes a file, sets the
 * player's url and calls prepare() or play(), then waitOpen() steps the engine without game time
 * until the worker has opened or refused the file. After that frame() advances the clock and waits
 * for the decoder, and the red value at the centre of the surface tells which frame is shown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"
#include "tests/support/HangGuard.h"
#include "tests/video/VideoClips.h"

using namespace qm;
using namespace qm::videotest;
namespace fs = std::filesystem;

namespace {

// A free function because the file cases further down are plain lambdas with no fixture to call.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A UI image with a video player on it in a bare headless engine.
class VideoSurface : public ::testing::Test {
protected:
    Engine engine;
    // The three pointers are set by the scene builder during boot. The engine owns what they point
    // to, so they dangle once a test destroys the surface.
    GameObject* surface = nullptr;
    VideoPlayer* player = nullptr;
    ui::Image* image = nullptr;
    fs::path dir;
    int prepared = 0, ended = 0;
    std::vector<std::string> errors, sounds;
    // Filled together with `sounds`: the same index in both is the same sound.
    std::vector<double> soundLengths;

    VideoSurface() {
        dir = fs::temp_directory_path() / ("qm-video-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine.registerScene("V", [this](Scene& s) {
            surface = &s.createObject("VideoSurface");
            image = &surface->addComponent<ui::Image>();
            player = &surface->addComponent<VideoPlayer>();
        });
        engine.boot("V");
        // The listeners are added before any test has set a url, so no event can be missed.
        player->prepareCompleted.addListener([this](VideoPlayer&) { ++prepared; });
        player->loopPointReached.addListener([this](VideoPlayer&) { ++ended; });
        player->errorReceived.addListener(
            [this](VideoPlayer&, const std::string& e) { errors.push_back(e); });
        engine.service<AudioSystem>().played.addListener([this](const AudioClip& c, const AudioSource&) {
            sounds.push_back(c.name());
            soundLengths.push_back(c.length());
        });
    }
    // Runs while the engine still stands, since members are destroyed after this body. POSIX lets
    // a file be removed while it is open.
    ~VideoSurface() override { fs::remove_all(dir); }

    // ASSERT needs a function returning void, so a failed write is only recorded here and the path
    // is returned all the same. The name's extension and the clip's container are set separately,
    // and the caller keeps them in step.
    std::string write(const std::string& name, const GeneratedClip& clip) {
        std::string path = (dir / name).string(), error;
        EXPECT_TRUE(writeVideo(path, clip, &error)) << error;
        return path;
    }
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned. Empty bytes still create a file, which the "empty" case needs.
    std::string writeBytes(const std::string& name, const std::string& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }
    static std::string read(const std::string& path) { return readAll(path); }

    // Frames of no game time while the worker opens the file; the cap only stops a broken test.
    bool waitOpen() {
        // True means that the worker has answered, whether by opening the file or refusing it, so
        // callers look at `errors` next. An error left from an earlier clip would end the wait at
        // once; it has to be cleared first.
        auto end = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
        while (player->isPreparing() && errors.empty()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The frame the player's own clock asks for, held at the last one: 2.5 s at 10 a second is 25,
    // but a clip of 20 frames gives 19.
    int due() const {
        return std::min(int(std::floor(player->time() * player->frameRate() + 1e-6)),
                        player->frameCount() - 1);
    }
    // One frame of `dt` real seconds; then, without game time passing, lets the worker catch up
    // with the frame due (a loaded machine may lag it; the rate in game time is what is checked).
    void frame(float dt) {
        engine.step(dt);
        const auto end = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
        // Waits only while playing, so a paused or finished player returns straight after the one
        // step.
        while (player->isPlaying() && player->frame() < due() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            engine.step(0);
        }
    }
    int redOnSurface() const {
        const auto& px = image->sprite->pixels();
        // For a 96x64 picture this is row 32, column 48: (32 x 96 + 48) x 4 = 12480, the red byte
        // of that pixel. The image must already have a sprite.
        std::size_t centre = (std::size_t(image->sprite->height() / 2) * std::size_t(image->sprite->width()) +
                              std::size_t(image->sprite->width() / 2)) *
                             4;
        return px[centre];
    }
};

TEST_F(VideoSurface, PlaysAtItsOwnRateInGameTimeWithSoundAndEndsOnce) {
    player->url = write("clip.mp4", numberedClip(20, 10));
    player->prepare();
    ASSERT_TRUE(waitOpen());
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->frameCount(), 20);
    EXPECT_DOUBLE_EQ(player->frameRate(), 10);
    EXPECT_DOUBLE_EQ(player->length(), 2.0);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width(), 96);
    EXPECT_EQ(image->sprite->height(), 64);

    player->play();
    // Checked with no step in between, so play() itself has to start the sound.
    ASSERT_EQ(sounds.size(), 1u) << "the sound track starts with the pictures";
    EXPECT_NEAR(soundLengths[0], 2.0, 0.05);
    // The sprite already has the clip's size, but frame 0 is not written until the first step. The
    // 20 uploads counted below therefore include it.
    std::uint64_t revision = image->sprite->revision();
    int uploads = 0;
    for (int step = 1; step <= 150; ++step) {  // 2.5 s at 60 frames a second
        frame(1.0f / 60.0f);
        double t = step / 60.0;
        // Worked out from the step count and not from the player's clock, so a clock that drifts
        // is noticed. Step 6 is 0.1 s and frame 1; step 120 is 2.0 s, where 20 is held at 19.
        int expect = std::min(int(std::floor(t * 10 + 1e-6)), 19);
        ASSERT_EQ(player->frame(), expect) << "at " << t << " s";
        EXPECT_NEAR(redOnSurface(), redOfFrame(expect), 10) << "frame " << expect << " on the surface";
        if (image->sprite->revision() != revision) ++uploads, revision = image->sprite->revision();
        // The event is due at step 120 exactly. The 30 steps after it show that it does not fire
        // again.
        EXPECT_EQ(ended, t < 2.0 - 1e-9 ? 0 : 1) << "at " << t << " s";
    }
    EXPECT_EQ(uploads, 20) << "each frame written once, not once per game frame";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 19) << "the last frame stays on the surface";

    // Played again after its end, it starts over.
    player->play();
    frame(1.0f / 60.0f);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_NEAR(redOnSurface(), redOfFrame(0), 10);
}

// One row of the clock test: the frame expected after 60 steps of 1/60 s with a clip of 10 frames
// a second.
struct ClockCase {
    float timeScale;
    bool ignoreTimeScale;
    int frameAfterOneSecond;
};

class VideoClock : public VideoSurface, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(VideoClock, FollowsGameTimeUnlessToldToIgnoreTheTimeScale) {
    // 30 frames last 3 s, so none of the cases reaches the end within its second.
    player->url = write("clip.mp4", numberedClip(30, 10, false));
    player->ignoreTimeScale = GetParam().ignoreTimeScale;
    player->playOnPrepare = true;
    player->prepare();
    ASSERT_TRUE(waitOpen());
    ASSERT_TRUE(player->isPlaying());
    // Scaled only once the clip is open. At 0.5 the clip moves 0.5 s, to frame 5, or the full
    // second, to frame 10, if it ignores the scale. At 0 its time stands still, yet frame 0 must
    // still be on the surface.
    engine.time().timeScale = GetParam().timeScale;
    for (int i = 0; i < 60; ++i) frame(1.0f / 60.0f);
    EXPECT_EQ(player->frame(), GetParam().frameAfterOneSecond);
    EXPECT_NEAR(redOnSurface(), redOfFrame(GetParam().frameAfterOneSecond), 10);
}

INSTANTIATE_TEST_SUITE_P(Scales, VideoClock,
                         ::testing::Values(ClockCase{1, false, 10}, ClockCase{0.5f, false, 5},
                                           ClockCase{0.5f, true, 10}, ClockCase{0, false, 0}));

TEST_F(VideoSurface, PauseHoldsTheFrameLoopRestartsAndStopRewinds) {
    player->url = write("clip.mp4", numberedClip(10, 10));
    player->isLooping = true;
    player->play();  // prepares first, then plays
    ASSERT_TRUE(waitOpen());
    ASSERT_TRUE(player->isPlaying());
    for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);  // 0.5 s
    EXPECT_EQ(player->frame(), 5);
    player->pause();
    for (int i = 0; i < 60; ++i) frame(1.0f / 60.0f);
    EXPECT_EQ(player->frame(), 5) << "paused: the picture holds";
    EXPECT_NEAR(redOnSurface(), redOfFrame(5), 10);

    player->play();
    ASSERT_EQ(sounds.size(), 2u);
    // Half of the 1 s clip has been shown, so the sound started on resuming holds only the other
    // half.
    EXPECT_NEAR(soundLengths[1], 0.5, 0.05) << "the sound resumes where the pictures stand";
    for (int i = 0; i < 45; ++i) frame(1.0f / 60.0f);  // to 1.25 s of clip time: past the end once
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(player->isPlaying()) << "looping";
    // 0.5 s before the pause and 0.75 s after it make 1.25 s; 0.25 s into the second pass is frame
    // 2.
    EXPECT_EQ(player->frame(), 2);
    EXPECT_NEAR(redOnSurface(), redOfFrame(2), 10);
    for (int i = 0; i < 60; ++i) frame(1.0f / 60.0f);
    // Another second brings the total to 2.25 s, past the second end but not the third.
    EXPECT_EQ(ended, 2);

    player->stop();
    EXPECT_FALSE(player->isPlaying());
    // -1 means that no frame is current. The play() after it is not followed by waitOpen(), so
    // stop() must leave the clip ready to start.
    EXPECT_EQ(player->frame(), -1);
    player->play();
    frame(1.0f / 60.0f);
    EXPECT_EQ(player->frame(), 0);
}

TEST_F(VideoSurface, TheNextClipOnASurfaceReusesItsPicture) {
    player->url = write("a.mp4", numberedClip(10, 10, false));
    player->playOnPrepare = true;
    player->prepare();
    ASSERT_TRUE(waitOpen());
    frame(1.0f / 60.0f);
    const ui::Sprite* first = image->sprite.get();
    ASSERT_TRUE(first);

    GeneratedClip wide = numberedClip(10, 10, false);
    // A different size on purpose: the same sprite object has to take the new dimensions, not be
    // replaced by another.
    wide.width = 128;
    wide.height = 72;
    player->url = write("b.mp4", wide);
    // The first clip is still playing here, so this also covers changing clips without stop().
    // playOnPrepare stays set and starts the second one.
    player->prepare();
    ASSERT_TRUE(waitOpen());
    frame(1.0f / 60.0f);
    // The drawer keeps one texture per picture: a new one per clip would pile up as a view rotates.
    EXPECT_EQ(image->sprite.get(), first);
    EXPECT_EQ(image->sprite->width(), 128);
    EXPECT_EQ(image->sprite->height(), 72);
    EXPECT_NEAR(redOnSurface(), redOfFrame(0), 10);
}

// Files that must be refused: one error with its reason, one log line, no picture, no sound,
// never a hang or a crash.
struct BadFile {
    // Goes into the file name and, with hyphens replaced, into the test name, so it has to be
    // unique. "missing" is also compared by value in the test.
    const char* name;
    // Gets the bytes of a good MP4 and a good AVI and returns what is written to the bad file.
    std::function<std::string(const std::string& goodMp4, const std::string& goodAvi)> bytes;
    const char* reason;  // part of the error text
    VideoLimits limits = {};
};

// Keeps the leading part, rounded down to whole bytes: 0.02 of 10,000 bytes leaves 200.
std::string cut(const std::string& s, double fraction) {
    return s.substr(0, std::size_t(double(s.size()) * fraction));
}

class RefusedVideo : public VideoSurface, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedVideo, IsRefusedCleanlyWithALogLine) {
    const BadFile& bad = GetParam();
    std::string mp4 = read(write("good.mp4", numberedClip(20, 10)));
    std::string avi = read(write("good.avi", numberedClip(20, 10, false, "avi")));
    // Capturing starts after the good clips are written, so what the writer may log is not among
    // the lines.
    LogCapture log;
    player->url = writeBytes(std::string("bad-") + bad.name, bad.bytes(mp4, avi));
    // The file has been written by now, empty; the url is moved to a path that does not exist,
    // which sets this case apart from "empty".
    if (std::string(bad.name) == "missing") player->url = (dir / "nothing-here.mp4").string();
    player->limits = bad.limits;
    player->playOnPrepare = true;
    player->prepare();
    ASSERT_TRUE(waitOpen());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(bad.reason), std::string::npos) << errors[0];
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(image->sprite) << "nothing written on the surface";
    EXPECT_TRUE(sounds.empty());
    int lines = 0;
    for (const LogLine& l : log.lines())
        if (l.category == "video" && l.message.find("video refused: ") == 0) ++lines;
    EXPECT_EQ(lines, 1);
    // Half a second of further frames with playOnPrepare still set: a player that tried again
    // would add a second error.
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 60.0f);
    EXPECT_EQ(errors.size(), 1u) << "not tried again every frame";
}

// Sets all the limits at once. Each case makes one of them tight and leaves the others loose, so
// the reason in the error can only come from that one. With a side of 64, a 96x64 picture passes
// on height and fails on width.
VideoLimits tiny(std::uintmax_t bytes, int side, double seconds) {
    VideoLimits l;
    l.maxFileBytes = bytes;
    l.maxWidth = l.maxHeight = side;
    l.maxSeconds = seconds;
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedVideo,
    ::testing::Values(
        BadFile{"missing", [](auto&, auto&) { return std::string(); }, "not a file"},
        BadFile{"empty", [](auto&, auto&) { return std::string(); }, "empty file"},
        BadFile{"text", [](auto&, auto&) { return std::string("<html>404 not found</html>\n"); },
                "not a video"},
        BadFile{"garbage",
                [](auto&, auto&) {
                    // A fixed seed gives the same bytes on every run, so a failure can be
                    // repeated.
                    std::mt19937 rng(7);
                    std::string s(64 << 10, '\0');
                    for (char& c : s) c = char(rng());
                    return s;
                },
                "not a video"},
        BadFile{"mp4-half", [](auto& m, auto&) { return cut(m, 0.5); }, "not a video"},
        BadFile{"mp4-head", [](auto& m, auto&) { return cut(m, 0.02); }, "not a video"},
        BadFile{"avi-cut", [](auto&, auto& a) { return cut(a, 0.9); }, "truncated"},
        BadFile{"avi-half", [](auto&, auto& a) { return cut(a, 0.7); }, "does not decode"},
        BadFile{"mjpeg",
                [](auto&, auto&) {
                    // Encoded as a real clip, so the codec alone is the ground for refusing it.
                    GeneratedClip c = numberedClip(5, 10, false, "avi");
                    c.videoCodec = "mjpeg";
                    std::string path = (fs::temp_directory_path() /
                                        ("qm-video-mjpeg-" + std::to_string(::getpid()) + ".avi"))
                                           .string();
                    // The error text is dropped. If no file comes out, the bytes are empty and the
                    // case fails on its reason, as the player then reports an empty file.
                    writeVideo(path, c, nullptr);
                    std::string bytes = readAll(path);
                    fs::remove(path);
                    return bytes;
                },
                "not a promotion codec"},
        BadFile{"playlist",
                [](auto&, auto&) { return std::string("#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:1/x.ts\n"); },
                "not a video"},
        BadFile{"too-big", [](auto& m, auto&) { return m; }, "over the limit", tiny(1000, 1920, 120)},
        BadFile{"too-wide", [](auto& m, auto&) { return m; }, "picture of 96x64", tiny(1 << 20, 64, 120)},
        BadFile{"too-long", [](auto& m, auto&) { return m; }, "over the limit of 1 s",
                tiny(1 << 20, 1920, 1)}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "avi-cut"
        // becomes "avi_cut".
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

// Damaged copies of a good clip: each either plays to its end or is refused; none crashes,
// hangs, or shows a picture of the wrong size.
TEST_F(VideoSurface, DamagedClipsPlayOrAreRefusedNeverCrash) {
    std::string good = read(write("good.mp4", numberedClip(20, 10)));
    // The fixed seed makes all 24 rounds damage the same places on every run, so the round number
    // in a message is enough to find the file again.
    std::mt19937 rng(1234);
    int refused = 0, played = 0;
    for (int round = 0; round < 24; ++round) {
        std::string bad = good;
        int flips = 1 + int(rng() % 16);
        // Between 1 and 16 bytes are overwritten. A new value may equal the old one and a place
        // may be hit twice, so `flips` is the most that can change.
        for (int f = 0; f < flips; ++f) bad[rng() % bad.size()] = char(rng());
        // Everything the last round left is cleared: an old error would end waitOpen() at once,
        // and an old sprite would pass for this round's picture.
        errors.clear();
        prepared = ended = 0;
        image->sprite.reset();
        player->url = writeBytes("damaged" + std::to_string(round) + ".mp4", bad);
        player->playOnPrepare = true;
        player->prepare();
        ASSERT_TRUE(waitOpen()) << "round " << round;
        if (!errors.empty()) {
            ++refused;
            EXPECT_FALSE(image->sprite);
            continue;
        }
        ++played;
        ASSERT_TRUE(image->sprite);
        EXPECT_LE(player->width(), 1920);
        // At most 200 steps of 1/30 s, about 6.7 s, which leaves room for damage that stretches
        // the 2 s clip.
        for (int i = 0; i < 200 && ended == 0; ++i) frame(1.0f / 30.0f);
        EXPECT_EQ(ended, 1) << "round " << round << " plays to its end";
        EXPECT_EQ(image->sprite->width(), player->width());
        // The pixel buffer must match the size the player reports, 4 bytes a pixel, even where the
        // damage changed the dimensions.
        EXPECT_EQ(image->sprite->pixels().size(), std::size_t(player->width() * player->height() * 4));
    }
    EXPECT_EQ(refused + played, 24);
}

TEST_F(VideoSurface, DestroyedWhileOpeningOrPlayingEndsItsWorker) {
    std::string path = write("clip.mp4", numberedClip(40, 20));
    player->url = path;
    player->prepare();
    engine.destroy(surface);  // before the worker answered
    // The fixture's `player`, `image` and `surface` are gone after this, so the rest of the test
    // works on an object of its own.
    engine.step(0);
    // A second surface plays on while a third is destroyed mid-clip.
    GameObject& other = engine.createObject("Other");
    other.addComponent<ui::Image>();
    auto& p = other.addComponent<VideoPlayer>();
    p.url = path;
    p.playOnPrepare = true;
    p.prepare();
    // waitOpen() watches the fixture's player, which no longer exists, so the wait is written out
    // here with the same cap.
    auto end = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
    while (!p.isPlaying() && std::chrono::steady_clock::now() < end) engine.step(0);
    ASSERT_TRUE(p.isPlaying());
    // 20 steps are a third of a second into a clip of 40 frames at 20 a second, which lasts 2 s,
    // so the worker still has frames to decode when its player goes.
    for (int i = 0; i < 20; ++i) engine.step(1.0f / 60.0f);
    engine.destroy(&other);
    engine.step(1.0f / 60.0f);
    // There is no value to check: a worker that was not ended would show as a hang or a crash
    // before or after this line.
    SUCCEED();
}

}  // namespace
