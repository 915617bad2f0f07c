// The level list's in-house promotions, from the main menu as a player opens the level
// selection, against the local ad server (in this process): the entries join the list among the
// levels, each with the promoted app at its place, their videos drawn into 512 x 512 textures, and
// they leave when ads are switched off; the descriptor copy read by the next run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/quillmart-adserver/AdServer.h"
#include "app/quillmart-adserver/Promotions.h"
#include "engine/core/Settings.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/Adds.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/LevelsAdsHandler.h"
#include "game/ads/PromoCache.h"
#include "tests/flow/FlowFixture.h"
#include "tests/net/LocalAdServer.h"
#include "tests/support/HangGuard.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class LevelAds : public SceneFlow {
protected:
    fs::path content;
    std::unique_ptr<LocalAdServer> http;
    std::mutex m;
    std::vector<std::string> requests;  // paths asked for, in order

    void SetUp() override {
        SceneFlow::SetUp();
        Settings::reload();
        content = fs::temp_directory_path() /
                  ("qm-levelads-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(content);
        http = std::make_unique<LocalAdServer>(content, AdServerOptions{}, [this](httplib::Server& s) {
            s.set_logger([this](const httplib::Request& q, const httplib::Response&) {
                std::lock_guard lock(m);
                requests.push_back(q.path);
            });
        });
        http->removeDir = true;
        ASSERT_TRUE(http->prepared()) << http->error;
        Settings::set("DescriptorUrl", http->url("/promo/"));
        Prefs::setInt("Language", 1);
    }
    void TearDown() override {
        SceneFlow::TearDown();  // the menu first: it still holds requests to the server
        http.reset();
        Settings::reload();
    }
    void picturesOnly() { fs::remove(content / "promo" / "Video.json"); }
    int asked(const std::string& path) {
        std::lock_guard lock(m);
        return int(std::count(requests.begin(), requests.end(), path));
    }

    // Frames of 1/60 s until `done`; the network needs real time, so each frame also sleeps a
    // little. The wall-clock cap only stops a broken build from hanging.
    template <class Pred>
    bool playUntil(Pred done, double wallSeconds = testing::kHangGuard.count()) {
        return player->framesUntil(done, wallSeconds);
    }
    ui::ScrollView& list() { return *engine->find("LevelList")->getComponent<ui::ScrollView>(); }
    // The names of the list's entries, in order.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (Transform* c : list().content->transform().children()) out.push_back(c->gameObject().name);
        return out;
    }
    CrossPromoController* entry(int n) {
        GameObject* o = engine->find("LevelAd" + std::to_string(n));
        return o ? o->getComponent<CrossPromoController>() : nullptr;
    }
    bool allPlaced() {
        for (int n = 1; n <= 3; ++n) {
            CrossPromoController* v = entry(n);
            LevelsAdsHandler* h = v ? v->gameObject().getComponent<LevelsAdsHandler>() : nullptr;
            if (!h || !h->placed()) return false;
        }
        return true;
    }
    glm::vec2 at(const std::string& name) { return ui::Element::of(*engine->find(name)).anchoredPosition(); }

    const std::vector<std::string> kLevelsOnly = {"Level_1", "Level_2", "Level_3",
                                                  "Level_4", "Level_5", "Level_6"};
    const std::vector<std::string> kWithAds = {"Level_1",  "Level_2", "LevelAd1", "Level_3", "Level_4",
                                               "LevelAd2", "Level_5", "Level_6",  "LevelAd3"};
};

TEST_F(LevelAds, ThreePromotionsJoinTheListAmongTheLevelsShowingTheFirstThreeAppsInOrder) {
    picturesOnly();
    boot(kMainMenuSceneName);
    ASSERT_TRUE(player->press("LevelsBtn"));
    // Until their pictures are in, the promotions are out of the list: the levels close up.
    player->frames(1);
    EXPECT_EQ(entries(), kLevelsOnly);
    const glm::vec2 thirdCell = at("Level_3");
    ASSERT_TRUE(playUntil([&] { return allPlaced(); }));
    player->frames(2);
    EXPECT_EQ(entries(), kWithAds);
    EXPECT_EQ(at("LevelAd1"), thirdCell);
    for (int n = 1; n <= 3; ++n) {
        CrossPromoController& v = *entry(n);
        ASSERT_TRUE(v.CurrentApp) << n;
        EXPECT_EQ(v.CurrentApp->Id, promo::apps()[std::size_t(n - 1)].id) << n;
        EXPECT_TRUE(v.IsShowing && v.windowActive()) << n;
        ASSERT_TRUE(v.PromoImage->sprite) << n;
        EXPECT_EQ(v.PromoImage->sprite->width(), 512) << n;  // the server's LevelAd picture
        EXPECT_FALSE(v.VideoSurface->activeSelf()) << n;
    }
    // The list scrolls over its third row; the last promotion's store button opens its app.
    list().setVerticalNormalizedPosition(0);
    player->frames(1);
    ASSERT_TRUE(player->press("LevelAd3Install"));
    const auto& opened = engine->service<UrlOpener>().opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.back().find(std::string("details?id=") + promo::apps()[2].id), std::string::npos);
    // The levels themselves still work from the list.
    list().setVerticalNormalizedPosition(1);
    player->frames(1);
    ASSERT_TRUE(player->press("Level_2"));
    EXPECT_EQ(Prefs::getInt("Activity"), 1);

    // A fourth promotion added to the list removes itself; the three stay.
    buildLevelAdEntry(list().content->gameObject(), "LevelAd4");
    player->frames(2);
    EXPECT_EQ(engine->find("LevelAd4"), nullptr);
    EXPECT_EQ(entries(), kWithAds);
}

TEST_F(LevelAds, AdsSwitchedOffRemoveThePromotionsAndTheLevelsCloseUp) {
    struct Case {
        const char* when;
        bool beforeOpening;
    };
    for (const Case c : {Case{"before the list opens", true}, Case{"while they show", false}}) {
        SCOPED_TRACE(c.when);
        picturesOnly();
        boot(kMainMenuSceneName);
        {
            Engine::ConstructionScope building(*engine);
            engine->activeScene()->createObject("Adds").addComponent<Adds>();
        }
        player->frames(1);
        if (c.beforeOpening) Adds::Instance()->DisableAds = Adds::Status::Yes;
        ASSERT_TRUE(player->press("LevelsBtn"));
        if (!c.beforeOpening) {
            ASSERT_TRUE(playUntil([&] { return allPlaced(); }));
            Adds::Instance()->DisableAds = Adds::Status::Yes;
        }
        player->frames(2);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(engine->find("LevelAd" + std::to_string(n)), nullptr) << n;
        player->frames(1);
        EXPECT_EQ(entries(), kLevelsOnly);
        player.reset();
        engine.reset();
    }
}

TEST_F(LevelAds, TheFirstRunKeepsTheDescriptorAndTheNextRunReadsItWithoutDownloadingIt) {
    picturesOnly();
    const fs::path copy = PromoCache::Folder() + "/LevelAd_MoreApps.json";
    ASSERT_FALSE(fs::exists(copy));
    boot(kMainMenuSceneName);
    ASSERT_TRUE(player->press("LevelsBtn"));
    ASSERT_TRUE(playUntil([&] { return allPlaced(); }));
    EXPECT_GE(asked("/promo/LevelAd.json"), 1);
    std::ifstream served(content / "promo" / "LevelAd.json", std::ios::binary), kept(copy, std::ios::binary);
    const std::string servedText{std::istreambuf_iterator<char>(served), {}};
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), servedText);
    player.reset();
    engine.reset();  // the run ends: its pictures go, the copy stays
    ASSERT_TRUE(fs::exists(copy));

    {
        std::lock_guard lock(m);
        requests.clear();
    }
    boot(kMainMenuSceneName);
    ASSERT_TRUE(player->press("LevelsBtn"));
    ASSERT_TRUE(playUntil([&] { return allPlaced(); }));
    EXPECT_EQ(asked("/promo/LevelAd.json"), 0);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(entry(n)->CurrentApp->Id, promo::apps()[std::size_t(n - 1)].id) << n;
    // Only each entry's own picture, gone with the last run, is fetched again.
    for (const promo::PromotedApp& a : promo::apps())
        EXPECT_EQ(asked(std::string("/promo/") + a.id + "-LevelAd.png"), 1) << a.id;
}

TEST_F(LevelAds, DownloadedVideosPlayInTheEntriesOwn512TexturesReleasedWithTheEntries) {
    boot(kMainMenuSceneName);
    IH_VideoAdsManager* videos = IH_VideoAdsManager::Instance();
    ASSERT_NE(videos, nullptr);
    ASSERT_TRUE(playUntil([&] { return videos->downloadedFiles.size() == 3 && !videos->fetching(); }, 60));
    {
        Engine::ConstructionScope building(*engine);
        engine->activeScene()->createObject("Adds").addComponent<Adds>();
    }
    ASSERT_TRUE(player->press("LevelsBtn"));
    ASSERT_TRUE(playUntil([&] { return allPlaced(); }));
    std::vector<std::weak_ptr<ui::Sprite>> textures;
    for (int n = 1; n <= 3; ++n) {
        CrossPromoController& v = *entry(n);
        EXPECT_TRUE(v.gameObject().getComponent<LevelsAdsHandler>()->useVideo) << n;
        ASSERT_TRUE(v.CurrentApp) << n;
        EXPECT_EQ(v.CurrentApp->Id, promo::apps()[std::size_t(n - 1)].id) << n;
        ASSERT_TRUE(v.VideoSurface->activeSelf()) << n;
        VideoPlayer* p = v.VideoSurface->getComponent<VideoPlayer>();
        ASSERT_NE(p, nullptr) << n;
        ui::SpritePtr tex = v.RenderTexture();
        ASSERT_TRUE(tex) << n;
        EXPECT_EQ(p->targetTexture, tex) << n;
        EXPECT_EQ(tex->width(), 512) << n;
        EXPECT_EQ(tex->height(), 512) << n;
        textures.push_back(tex);
    }
    // The clips play: frames land in the textures, letterboxed (16:9 into a square: black bands).
    VideoPlayer* first = entry(1)->VideoSurface->getComponent<VideoPlayer>();
    ASSERT_TRUE(playUntil([&] {
        for (int n = 2; n <= 3; ++n)
            if (entry(n)->VideoSurface->getComponent<VideoPlayer>()->frame() < 1) return false;
        return first->frame() >= 10;
    }));
    for (int n = 1; n <= 3; ++n)  // what the entry shows
        EXPECT_EQ(entry(n)->VideoSurface->getComponent<VideoPlayer>()->target->sprite,
                  textures[std::size_t(n - 1)].lock())
            << n;
    {
        ui::SpritePtr tex = textures[0].lock();
        const auto& px = tex->pixels();
        auto pixel = [&](int x, int y) { return px.data() + (std::size_t(y) * 512 + std::size_t(x)) * 4; };
        EXPECT_EQ(pixel(256, 10)[0] + pixel(256, 10)[1] + pixel(256, 10)[2], 0);  // the band above
        const std::uint8_t* mid = pixel(256, 256);
        EXPECT_GT(mid[0] + mid[1] + mid[2], 0);  // the picture
    }
    // Ads switched off: the entries go, and their textures with them.
    Adds::Instance()->DisableAds = Adds::Status::Yes;
    player->frames(3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(entry(n), nullptr) << n;
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_TRUE(textures[i].expired()) << i;
}

}  // namespace
}  // namespace qm
