// The shop with the real local ad server: its generated promotion videos downloaded at start and
// played on the full-screen promotion the game falls back to when the SDK has no ad.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/quillmart-adserver/AdServer.h"
#include "app/quillmart-adserver/PromoVideos.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Settings.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/PromoCache.h"
#include "tests/ads/AdsFixture.h"
#include "tests/net/LocalAdServer.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;
using Slot = IH_AdsManager::Slot;

class ShopPromoVideo : public AdsShopTest {
protected:
    std::unique_ptr<LocalAdServer> http;
    std::vector<std::string> sounds;

    void SetUp() override {
        AdsShopTest::SetUp();
        fs::path content = fs::temp_directory_path() / ("qm-shopvideo-" + std::to_string(::getpid()));
        fs::remove_all(content);
        http = std::make_unique<LocalAdServer>(content);
        http->removeDir = true;
        ASSERT_TRUE(http->prepared()) << http->error;
    }
    void TearDown() override {
        AdsShopTest::TearDown();  // the shop first: it still holds requests to the server
        http.reset();
    }
    CrossPromoController& view(Slot s) {
        return *dynamic_cast<CrossPromoController*>(IH_AdsManager::Instance()->view(s));
    }
    VideoPlayer* videoOf(CrossPromoController& v) { return v.VideoSurface->getComponent<VideoPlayer>(); }
};

TEST_F(ShopPromoVideo, TheFullScreenPromotionPlaysTheServersVideoInRealTimeWhileTheShopWaits) {
    Settings::set("DescriptorUrl", http->url("/promo/"));
    Settings::set("AdServerUrl", "");  // no SDK fill: the request falls back in-house
    Settings::set("JsonLink", "");
    AddIds::Reload();
    play();
    engine->service<AudioSystem>().played.addListener(
        [this](const AudioClip& c, const AudioSource&) { sounds.push_back(c.name()); });
    IH_VideoAdsManager* videos = IH_VideoAdsManager::Instance();
    ASSERT_NE(videos, nullptr);
    CrossPromoController& full = view(Slot::InHouseAd);
    ASSERT_TRUE(playUntil(
        [&] {
            return videos->downloadedFiles.size() == 3 && !videos->fetching() && full.Apps.size() == 3 &&
                   view(Slot::Icon).Apps.size() == 3;
        },
        30));
    EXPECT_EQ(InHouseView::DownloadedVideoCount, 3);

    AddsCalling::Instance()->ShowAds();
    ASSERT_TRUE(playUntil([&] { return full.IsShowing && videoOf(full) && videoOf(full)->isPlaying(); }, 30));
    VideoPlayer& video = *videoOf(full);
    EXPECT_TRUE(full.VideoSurface->activeSelf());
    EXPECT_TRUE(player->isShown("TitleBox")) << "the title row is shown over a video";
    ASSERT_TRUE(full.CurrentApp);
    const std::string id = full.CurrentApp->Id;
    EXPECT_EQ(full.AppOpenAppName->text, full.CurrentApp->AppTitle);
    EXPECT_EQ(video.width(), 320);
    EXPECT_EQ(video.frameRate(), 25);
    EXPECT_EQ(video.frameCount(), 75);
    EXPECT_LT(engine->time().timeScale, 0.01f) << "the full-screen promotion pauses the shop";
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().rfind("video tempVideo", 0), 0u) << sounds.back();

    // A second of play or a little more: the clip's 25 frames a second, though the shop's game
    // time stands still.
    const double t0 = video.time();
    const int f0 = video.frame();
    player->wait(1.0f);
    ASSERT_TRUE(playUntil([&] { return video.frame() >= int(std::floor(video.time() * 25 + 1e-6)); }));
    const double played = video.time() - t0;
    EXPECT_GE(played, 0.999);
    EXPECT_LT(played, 1.5);
    EXPECT_EQ(video.frame(), int(std::floor(video.time() * 25 + 1e-6)));
    EXPECT_NEAR(video.frame() - f0, played * 25, 1.5);
    ui::Image* frame = video.target.get();
    ASSERT_TRUE(frame && frame->sprite);
    EXPECT_EQ(frame->sprite->width(), 320);

    // The clip ends on its last frame; the countdown then opens the store page of the app shown.
    int ends = 0;
    video.loopPointReached.addListener([&](VideoPlayer&) { ++ends; });
    player->wait(2.2f);
    ASSERT_TRUE(playUntil([&] { return ends == 1; }));
    EXPECT_FALSE(video.isPlaying());
    EXPECT_EQ(video.frame(), 74);
    EXPECT_TRUE(full.IsShowing);
    ASSERT_TRUE(playUntil([&] { return !engine->service<UrlOpener>().opened().empty(); }));
    EXPECT_EQ(engine->service<UrlOpener>().opened().back(),
              "https://play.google.com/store/apps/details?id=" + id);
    ASSERT_TRUE(player->press("InhouseAdClose"));
    EXPECT_FALSE(full.IsShowing);
    EXPECT_FALSE(video.isPlaying());
}

// A promotion video as large as the game takes (32 MiB: a real clip padded with an MP4 "free" box)
// is written to the cache by a worker thread, never in a frame, and counts whole once checked.
TEST_F(ShopPromoVideo, ALargeVideoIsWrittenOffTheMainThreadAndCountsWhole) {
    const std::uintmax_t kBytes = std::uintmax_t(32) << 20;
    const promo::PromotedApp& app = promo::apps().front();
    const fs::path served = http->dir / "promo" / (std::string(app.id) + ".mp4");
    std::string error;
    ASSERT_TRUE(promo::writeVideo(app, 0, served, &error)) << error;
    {
        const std::uintmax_t pad = kBytes - fs::file_size(served);
        std::ofstream out(served, std::ios::binary | std::ios::app);
        const char header[8] = {char(pad >> 24), char(pad >> 16), char(pad >> 8), char(pad), 'f', 'r', 'e', 'e'};
        out.write(header, 8);
        out.write(std::string(pad - 8, '\0').data(), std::streamsize(pad - 8));
    }
    ASSERT_EQ(fs::file_size(served), kBytes);

    std::mutex m;
    std::vector<std::pair<std::string, std::thread::id>> writes;
    PromoCache::Written = [&](const std::string& path) {
        std::lock_guard lock(m);
        writes.emplace_back(fs::path(path).filename().string(), std::this_thread::get_id());
    };
    Settings::set("DescriptorUrl", http->url("/promo/"));
    Settings::set("AdServerUrl", "");
    Settings::set("JsonLink", "");
    AddIds::Reload();
    play();
    IH_VideoAdsManager* videos = IH_VideoAdsManager::Instance();
    ASSERT_TRUE(playUntil([&] { return videos->downloadedFiles.size() == 3 && !videos->fetching(); }, 60));
    const std::optional<std::string> first = IH_VideoAdsManager::VideoFile(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(videos->downloadedFiles.front(), *first);
    EXPECT_EQ(fs::file_size(*first), kBytes);
    PromoCache::Written = nullptr;
    std::lock_guard lock(m);
    bool sawVideo = false;
    for (const auto& [name, thread] : writes) {
        EXPECT_NE(thread, std::this_thread::get_id()) << name << " written in a frame";
        sawVideo = sawVideo || name == fs::path(*first).filename().string();
    }
    EXPECT_TRUE(sawVideo);
}

}  // namespace
}  // namespace qm::testing
