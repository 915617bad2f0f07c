// The promotion video downloader and a promotion view's video path, against a local server
// started by the test: the descriptor, the videos (good, cut short, not videos at all) and the
// view's pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <stb_image_write.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/PromoCache.h"
#include "game/scenes/HudBuilder.h"
#include "tests/net/LocalServer.h"
#include "tests/support/HangGuard.h"
#include "tests/video/VideoClips.h"

using namespace qm;
using namespace qm::videotest;
namespace fs = std::filesystem;

namespace {

// Encodes a 16x16 opaque picture of one flat colour. Green and blue stay at 10, so the red byte
// alone tells pictures apart, and because PNG is lossless pictureRed() can compare it exactly.
std::string pngOf(std::uint8_t red) {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = red, px[i + 1] = 10, px[i + 2] = 10, px[i + 3] = 255;
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, 16, 16, 4, px.data(), 16 * 4);
    return out;
}

// Ids and extension go into the JSON unescaped, so an id must hold no quote or backslash. {"a"}
// with ".png" gives one item with the title "App a" and the IconUrl "/promo/a.png". The video list
// carries its clips in the same IconUrl field, with ".mp4".
std::string descriptor(const std::vector<std::string>& ids, const char* ext) {
    std::string items;
    for (const std::string& id : ids) {
        if (!items.empty()) items += ",";
        items += "{\"AppTitle\": \"App " + id + "\", \"IconUrl\": \"/promo/" + id + ext + "\", \"Id\": \"" +
                 id + "\"}";
    }
    return "{\"AppsList-Android\": [" + items + "]}";
}

// A path that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One rotating promotion view (kind Big) and the video downloader in a headless engine, with a
// data folder of its own.
class PromoVideo : public ::testing::Test {
protected:
    fs::path dir;
    // Guards `files`: the server's handler reads the map on its own thread while the test may
    // still be adding to it.
    std::mutex m;
    std::map<std::string, std::string> files;  // what the server answers, by path
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<Engine> owned = std::make_unique<Engine>();
    // Bound to the object in `owned`, so it has to be declared after it, and it dangles once the
    // destructor has reset `owned`.
    Engine& engine = *owned;
    // Both pointers are filled in by the scene builder in boot() and are null before it. The
    // engine's scene owns the components.
    CrossPromoController* view = nullptr;
    IH_VideoAdsManager* videos = nullptr;
    std::vector<std::string> sounds;
    std::string goodClip;

    PromoVideo() {
        // Process id and test name keep tests that run side by side out of each other's folders.
        // Whatever an earlier run left under the same name is removed first.
        dir = fs::temp_directory_path() / ("qm-promovideo-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Has to be in place before boot(), so that the cache lands under `dir`, where
        // videosInCache() looks for it.
        DataFolder::setOverride(dir / "data");
        std::string error;
        // 20 frames at 10 a second make a clip of exactly 2 s; the end time and the last frame
        // number, 19, in the tests below follow from this.
        EXPECT_TRUE(writeVideo((dir / "good.mp4").string(), numberedClip(20, 10), &error)) << error;
        goodClip = readFile((dir / "good.mp4").string());
        server = std::make_unique<LocalServer>([this](httplib::Server& s) {
            s.set_keep_alive_max_count(1);
            // Group 1 is the name without "/promo/", which is the key into `files`. The pattern
            // takes letters, digits, underscores and dots only, so a promotion id with a hyphen
            // would never reach the handler.
            s.Get(R"(/promo/([A-Za-z0-9_.]+))", [this](const httplib::Request& q, httplib::Response& r) {
                std::lock_guard lock(m);
                auto it = files.find(q.matches[1].str());
                if (it == files.end()) {
                    r.status = 404;
                    return;
                }
                // Pictures, descriptors and videos all go out under one generic type, so the
                // header does not tell the client what a body holds.
                r.set_content(it->second, "application/octet-stream");
            });
        });
    }
    ~PromoVideo() override {
        owned.reset();  // its teardown deletes the run's videos: inside this test's data folder
        server.reset();
        DataFolder::setOverride({});
        fs::remove_all(dir);
    }

    // Serving a name again replaces its bytes. The lock makes this allowed while the server is
    // running.
    void serve(const std::string& name, std::string bytes) {
        std::lock_guard lock(m);
        files[name] = std::move(bytes);
    }

    // Pictures for every app (red channel 100 + position) and the two descriptors.
    void servePromotions(const std::vector<std::string>& ids) {
        // The clips themselves are not served here: a test adds "<id>.mp4" for each app, and one
        // left out is answered with 404.
        serve("Big.json", descriptor(ids, ".png"));
        serve("Video.json", descriptor(ids, ".mp4"));
        for (std::size_t i = 0; i < ids.size(); ++i) serve(ids[i] + ".png", pngOf(std::uint8_t(100 + i)));
    }

    // Both components fetch on start, so everything they need must have been served before this is
    // called.
    void boot() {
        engine.registerScene("Promo", [this](Scene& s) {
            GameObject& canvas = HudBuilder::Canvas(s, "Canvas", 100, false);
            GameObject& root = HudBuilder::Node(canvas, "InHouseBig", {0.5f, 0.5f}, {0, 0}, {800, 450});
            view = &root.addComponent<CrossPromoController>();
            view->inHouse = CrossPromoController::InHouse::Big;
            view->DescriptorUrl = server->url("/promo/Big.json");
            view->FetchOnStart = true;
            ui::Image& window =
                HudBuilder::Panel(root, "PromoWindow", {0.5f, 0.5f}, {0, 0}, {800, 450}, {0, 0, 0, 1});
            view->PromoWindow = &window.gameObject();
            ui::Image& pic = HudBuilder::Panel(window.gameObject(), "PromoImage", {0.5f, 0.5f}, {0, 0},
                                               {800, 450}, {1, 1, 1, 1});
            view->PromoImage = &pic;
            // Starts inactive and without a VideoPlayer. The tests read its active flag to tell
            // whether the view shows a video or the picture beneath.
            GameObject& surface = s.createObject("VideoSurface", &pic.transform());
            surface.addComponent<ui::Image>();
            surface.setActive(false);
            view->VideoSurface = &surface;

            // The manager gets an object of its own, so a test can destroy it while the view lives
            // on.
            GameObject& managers = s.createObject("InHouseAds");
            videos = &managers.addComponent<IH_VideoAdsManager>();
            videos->DescriptorUrl = server->url("/promo/Video.json");
            videos->FetchOnStart = true;
        });
        engine.boot("Promo");
        engine.service<AudioSystem>().played.addListener(
            [this](const AudioClip& c, const AudioSource&) { sounds.push_back(c.name()); });
    }

    // Frames of 1/60 s until `done`; the network and the worker need real time (a short sleep per
    // frame); the real-time cap only stops a broken test.
    bool stepUntil(const std::function<bool()>& done) {
        // The condition is tested before each step, so one that already holds costs no game time.
        // False means that the cap ran out.
        auto end = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Both downloads over: the videos (checked) and the view's pictures of `apps` apps.
    bool downloadsDone(std::size_t apps) {
        // The two downloads come from separate descriptors and may end in either order, so both
        // are awaited. Refused videos satisfy this as well: it asks that fetching has stopped, not
        // that a file was kept.
        return stepUntil([=, this] { return !videos->fetching() && view->Apps.size() == apps; });
    }
    // Null until the view has taken its video path once, because the scene builder puts no player
    // on the surface.
    VideoPlayer* player() const { return view->VideoSurface->getComponent<VideoPlayer>(); }
    // Red of the first pixel, enough for a flat picture. -1 stands for no picture and cannot be
    // mistaken for a byte value.
    int pictureRed() const {
        if (!view->PromoImage->sprite) return -1;
        return view->PromoImage->sprite->pixels()[0];
    }
    // rfind with position 0 matches only at the start of the message, so a line that merely
    // contains the text is not counted.
    static int logged(const LogCapture& log, const std::string& start) {
        int n = 0;
        for (const LogLine& l : log.lines())
            if (l.message.rfind(start, 0) == 0) ++n;
        return n;
    }
    // With the error code a cache folder that does not exist gives an empty list instead of an
    // exception.
    std::vector<std::string> videosInCache() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir / "data" / "PromoCache", ec))
            if (e.path().extension() == ".mp4") out.push_back(e.path().filename().string());
        return out;
    }
};

// A single app is promoted, so the rotation can only come back to the same clip, and a second
// start shows that the view moved on when the video ended.
TEST_F(PromoVideo, AVideoPlaysOnTheViewAtItsRateAndTheViewRotatesAtItsEnd) {
    servePromotions({"com.maker.alpha"});
    serve("com.maker.alpha.mp4", goodClip);
    boot();
    ASSERT_TRUE(downloadsDone(1));
    ASSERT_EQ(videos->downloadedFiles.size(), 1u);
    EXPECT_EQ(videos->downloadedFiles[0], *IH_VideoAdsManager::VideoFile(0));
    EXPECT_EQ(videosInCache(), std::vector<std::string>{"tempVideo0.mp4"});
    EXPECT_EQ(InHouseView::DownloadedVideoCount, 1);
    ASSERT_TRUE(view->CanShowVideoAd());

    view->ShowAd();
    ASSERT_TRUE(stepUntil([this] { return player() && player()->isPlaying(); }));
    EXPECT_TRUE(view->IsShowing);
    EXPECT_TRUE(view->PromoWindow->activeSelf());
    EXPECT_TRUE(view->VideoSurface->activeSelf()) << "the video is shown on the picture's surface";
    ASSERT_TRUE(view->CurrentApp);
    EXPECT_EQ(view->CurrentApp->Id, "com.maker.alpha");
    EXPECT_EQ(sounds.size(), 1u) << "its sound through the audio service";
    ui::Image* surface = player()->target.get();  // the frame inside the letterboxing surface
    ASSERT_TRUE(surface->sprite);

    int ends = 0;
    double endedAt = 0;
    player()->loopPointReached.addListener([&](VideoPlayer& p) { ++ends, endedAt = p.time(); });
    // Frames follow the clip's 10 per second while the game steps at 60.
    double start = player()->time();
    // Between game frames, without game time passing, the worker catches up with the frame due
    // (a loaded machine may lag it; the rate in game time is what is checked).
    for (int i = 0; i < 54 && ends == 0; ++i) {
        engine.step(1.0f / 60.0f);
        const auto end = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
        // The frame due is time x 10, capped at the last one, 19. The small addition absorbs
        // rounding: a time summed to 0.4999999 still counts as frame 5, not 4.
        while (player()->frame() < std::min(19, int((player()->time() + 1e-6) * 10)) &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            // A step of no time lets the player take up a decoded frame without moving its clock.
            engine.step(0);
        }
    }
    double t = player()->time() - start;
    EXPECT_EQ(player()->frame(), int(std::floor((player()->time() + 1e-6) * 10)));
    EXPECT_NEAR(surface->sprite->pixels()[0], redOfFrame(player()->frame()), 10)
        << "the frame due is on the surface";
    EXPECT_NEAR(t, 0.9, 0.02);
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(stepUntil([&] { return ends == 1; }));
    EXPECT_NEAR(endedAt, 2.0, 0.02) << "the end event at the clip's length";
    // The rotation follows the video's end: the same (only) video starts again.
    ASSERT_TRUE(stepUntil([&] { return player()->isPlaying() && player()->frame() <= 1; }));
    // One sound per start of the video: the first showing and the repeat.
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(view->IsShowing);

    // Leaving: the run's videos are deleted.
    engine.destroy(&videos->gameObject());
    // `videos` points to a destroyed component from here on, so the checks read the folder and the
    // static count instead.
    engine.step(0);
    EXPECT_TRUE(videosInCache().empty());
    EXPECT_EQ(InHouseView::DownloadedVideoCount, 0);
}

TEST_F(PromoVideo, VideosThatDoNotDecodeAreRefusedAndTheViewShowsThePicture) {
    std::string text = "<html><body>404</body></html>";
    servePromotions({"com.maker.cut", "com.maker.text", "com.maker.png", "com.maker.huge"});
    // Begins with the bytes of a genuine clip, so looking at the start of the file would not be
    // enough to refuse it.
    serve("com.maker.cut.mp4", goodClip.substr(0, goodClip.size() / 2));
    serve("com.maker.text.mp4", text);
    serve("com.maker.png.mp4", pngOf(7));
    // 33,554,432 + 10 bytes, just past the 32 MiB that the game takes.
    serve("com.maker.huge.mp4", std::string((32 << 20) + 10, 'x'));
    LogCapture log;
    boot();
    ASSERT_TRUE(downloadsDone(4));
    EXPECT_TRUE(videos->downloadedFiles.empty());
    EXPECT_EQ(videos->Apps.size(), 4u) << "the entries stay listed";
    EXPECT_EQ(InHouseView::DownloadedVideoCount, 0);
    EXPECT_TRUE(videosInCache().empty()) << "refused videos leave no file";
    // Three of the four failures get a line of their own with the app's id, while the next count
    // covers all four.
    EXPECT_EQ(logged(log, "CrossPromo: video of com.maker."), 3);
    EXPECT_EQ(logged(log, "CrossPromo: Failded to load Video"), 4);
    EXPECT_FALSE(view->CanShowVideoAd());

    view->ShowAd();
    ASSERT_TRUE(stepUntil([this] { return view->IsShowing; }));
    EXPECT_FALSE(view->VideoSurface->activeSelf());
    EXPECT_FALSE(player());
    ASSERT_TRUE(view->CurrentApp);
    // The view may choose any of the four apps, so the expected red is worked out from the one
    // shown: "com.maker.png" at index 2 gives 102. This needs view->Apps in descriptor order. An
    // app not found would give 104, which no picture has.
    EXPECT_EQ(pictureRed(),
              100 + int(std::find_if(view->Apps.begin(), view->Apps.end(),
                                     [&](const auto& a) { return a.Id == view->CurrentApp->Id; }) -
                        view->Apps.begin()))
        << "the app's own picture";
}

TEST_F(PromoVideo, AVideoSpoiltOnDiskFallsBackToThePictureWhenShown) {
    servePromotions({"com.maker.alpha"});
    serve("com.maker.alpha.mp4", goodClip);
    boot();
    ASSERT_TRUE(downloadsDone(1));
    ASSERT_EQ(videos->downloadedFiles.size(), 1u);
    // The file passed its check at download and is spoilt only now. The temporary stream closes at
    // the end of the statement, so the new bytes are on disk before the view opens the file.
    std::ofstream(videos->downloadedFiles[0], std::ios::binary | std::ios::trunc) << "no longer a video";

    LogCapture log;
    view->ShowAd();
    ASSERT_TRUE(stepUntil(
        [this] { return view->IsShowing && !view->VideoSurface->activeSelf() && pictureRed() == 100; }));
    EXPECT_EQ(logged(log, "CrossPromo: video refused, showing the picture: "), 1);
    EXPECT_TRUE(videos->downloadedFiles.empty());
    EXPECT_TRUE(videosInCache().empty());
    // The player exists here, unlike after a refused download, because the view had begun its
    // video path before the file failed.
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PromoVideo, AViewClosedWhileItsVideoPreparesStaysClosedAndSilent) {
    servePromotions({"com.maker.alpha"});
    serve("com.maker.alpha.mp4", goodClip);
    boot();
    ASSERT_TRUE(downloadsDone(1));
    view->ShowAd();
    engine.step(1.0f / 60.0f);  // the view takes its video path
    // One step without a sleep is meant to catch the player still opening its file; the rest of
    // the test depends on that state.
    ASSERT_TRUE(player() && player()->isPreparing());
    view->HideInhouseAd();              // closed before the worker has opened the clip
    // 480 steps are 8 s of game time, and the sleeps add up to about 0.1 s of real time in which
    // the worker can finish opening the clip. A late answer from it must not start playback.
    for (int i = 0; i < 60 * 8; ++i) {  // past the clip's length and the refresh time
        engine.step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(view->IsShowing);
    EXPECT_FALSE(view->PromoWindow->activeSelf());
    ASSERT_TRUE(player());
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_TRUE(sounds.empty()) << "a closed view makes no sound";
}

}  // namespace
