// The region lookup against local services, the banner guard of banner-free screens, and the
// level-list promotions' limit of three per scene.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/HideBanner.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/LevelsAdsHandler.h"
#include "tests/ads/AdsFixture.h"

namespace qm::testing {
namespace {

// Each case boots a fresh shop against its own pair of local services and reads the outcome from
// the stored preference. The match is on exact spelling: "Russia" stores 1, while "russia" stores
// 0 just as "France" does.
TEST_F(AdsShopTest, RegionLookupStoresWhetherTheCountryIsRussia) {
    const struct {
        // What the two local services answer: the body of /ip, then the body of any /geo/ request.
        std::string ip, geo;
        int stored;  // -1: nothing stored
        // Text the log has to contain; an empty string skips that check.
        const char* line;
    } cases[] = {
        {"203.0.113.7\n", R"({"country_name":"Russia"})", 1, ""},
        {"203.0.113.7", R"({"country_name":"russia"})", 0, ""},
        {"2001:db8::1", R"({"country_name":"France","city":"Lyon"})", 0, ""},
        {"203.0.113.7", R"({"country_name":"Russia")", -1, ""},  // unreadable: nothing stored
        {"203.0.113.7/../admin?", R"({"country_name":"Russia"})", -1, "Failed to get IP address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip + " " + c.geo);
        // Filled in by the server's handler through a reference, so it is declared before the
        // server and outlives it.
        std::string askedFor;
        LocalServer server([&](httplib::Server& s) {
            s.set_keep_alive_max_count(1);
            s.Get("/ip",
                  [&](const httplib::Request&, httplib::Response& r) { r.set_content(c.ip, "text/plain"); });
            s.Get(R"(/geo/(.*))", [&](const httplib::Request& q, httplib::Response& r) {
                askedFor = q.path;
                r.set_content(c.geo, "application/json");
            });
        });
        Settings::set("PublicIpUrl", server.url("/ip"));
        Settings::set("GeoLookupUrl", server.url("/geo/"));
        AddIds::Reload();
        // The key has to be absent at the start: a value left by the previous case would end the
        // wait below at once and pass for this case's result.
        Prefs::deleteKey("IsRussia");
        LogCapture log;
        play();
        player->wait(GetRegion::kStartDelaySeconds + 0.1f);
        // The unreadable answer stores nothing: it is given a second to prove it.
        playUntil([&] { return Prefs::hasKey("IsRussia") || log.contains("Failed"); }, c.stored < 0 ? 1 : 5);
        EXPECT_EQ(Prefs::hasKey("IsRussia") ? Prefs::getInt("IsRussia") : -1, c.stored);
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
        if (c.stored >= 0) {
            EXPECT_EQ(askedFor, "/geo/" + std::string(c.ip.substr(0, c.ip.find('\n'))) + "/json/");
        }
        // The shop is torn down here, while this case's server is still in scope, and the run
        // state is cleared so that the next case starts its own lookup.
        player.reset();
        engine.reset();
        GetRegion::ResetRun();
    }
}

// The banner at the top centre never covers the HUD's top strip (cash, clock, store level, the
// buttons): what it overlaps steps down under it while it shows and goes back when it hides.
TEST_F(AdsShopTest, TopBannerPushesTheHudStripBelowItAndLetsItBack) {
    const char* strip[] = {"CashPanel", "ClockPanel", "Progress", "StoreBtn", "PauseBtn", "SpecialCardsBtn"};
    // Three shapes, 16:9, 4:3 and 64:27, since the strip's layout depends on the width left beside
    // a centred banner.
    const struct { int width, height; } screens[] = {{1280, 720}, {1024, 768}, {2560, 1080}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height));
        AdServer server(allUnits());
        // Without a configuration the built-in ids stay in use, and those are the ids allUnits()
        // fills.
        playWithAds(server, false);
        engine->service<Screen>().setSize(sc.width, sc.height);
        player->frames(2);
        // What is painted this frame, by object name.
        auto painted = [&] {
            std::map<std::string, ui::RectF> at;
            // Items without an image are skipped, and emplace keeps the first rectangle drawn
            // under a name, so later items of the same name don't replace it.
            for (const ui::DrawItem& d : engine->service<ui::UiSystem>().drawList())
                if (d.image) at.emplace(d.element->gameObject().name, d.rect);
            return at;
        };
        // The baseline for both later comparisons; it has to be taken before the wait for the
        // banner.
        auto before = painted();
        ASSERT_TRUE(playUntil([&] { return sdk().bannerVisible(kBanner); }));
        player->frames(2);
        auto during = painted();
        ASSERT_TRUE(during.contains("AdBannerStrip"));
        const ui::RectF banner = during["AdBannerStrip"];
        EXPECT_NEAR(banner.y, 0, 0.5f) << "the banner keeps its place at the top";
        EXPECT_NEAR(banner.center().x, sc.width / 2.0f, 0.5f);
        for (const char* name : strip) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(during.contains(name) && before.contains(name));
            EXPECT_TRUE(during[name].intersect(banner).empty()) << "covered by the banner";
            EXPECT_NEAR(during[name].x, before[name].x, 0.5f) << "only ever moves down";
        }
        // The store level sits under the banner with the gap it keeps from the window's top.
        EXPECT_NEAR(during["Progress"].y, banner.height + before["Progress"].y, 1.0f);
        AddsCalling::Instance()->HideBanner();
        player->frames(2);
        auto after = painted();
        EXPECT_FALSE(after.contains("AdBannerStrip"));
        // Compared exactly, without the tolerances used above: a leftover offset of any size
        // fails.
        for (const char* name : strip) EXPECT_EQ(after[name], before[name]) << name << " back in its place";
        player.reset();
        engine.reset();
        AddsCalling::ResetRun();
        AdsProvider::ResetRun();
    }
}

// A banner-free screen: the banner goes when it opens, one that arrives within 5 s goes too,
// one after that stays; closing the screen asks for the banner again.
TEST_F(AdsShopTest, HideBannerKeepsItsScreenFreeOfBannersForFiveSeconds) {
    AdServer server(allUnits());
    playWithAds(server, false);
    ASSERT_TRUE(playUntil([&] { return sdk().bannerVisible(kBanner); }));
    // The object is inactive while the component is added, so setActive(true) is the opening from
    // which the five seconds are counted.
    GameObject& screen = engine->activeScene()->createObject("BannerFreeScreen");
    screen.setActive(false);
    screen.addComponent<HideBanner>();
    screen.setActive(true);
    player->frames(2);
    ASSERT_NE(NativeAdsManager::Instance(), nullptr);
    EXPECT_FALSE(NativeAdsManager::Instance()->CanShowBanner) << "the native ads manager's flag";
    EXPECT_FALSE(sdk().bannerExists(kBanner));
    // The waits add up to 3 s at the first late banner, 3.6 s at the check that it is gone, and
    // 5.6 s at the second request, just past the limit.
    player->wait(3);
    AddsCalling::Instance()->ShowBanner();  // a late banner
    player->wait(0.6f);
    EXPECT_FALSE(sdk().bannerExists(kBanner)) << "caught within half a second";
    player->wait(2);
    AddsCalling::Instance()->ShowBanner();
    ASSERT_TRUE(playUntil([&] { return sdk().bannerVisible(kBanner); })) << "after 5 s it stays";
    // Longer than the half second in which the earlier banner was caught, so a guard still running
    // would show itself here.
    player->wait(1);
    EXPECT_TRUE(sdk().bannerVisible(kBanner));
    // Hidden by hand first, so that the banner seen next can only come from closing the screen.
    AddsCalling::Instance()->HideBanner();
    screen.setActive(false);
    EXPECT_TRUE(playUntil([&] { return sdk().bannerVisible(kBanner); }))
        << "closing the screen brings it back";
    EXPECT_TRUE(NativeAdsManager::Instance()->CanShowBanner);
}

TEST_F(AdsShopTest, AFourthLevelListPromotionRemovesItself) {
    play();
    GameObject& list = engine->activeScene()->createObject("LevelList");
    auto& scroll = list.addComponent<ui::ScrollView>();
    GameObject& content = engine->activeScene()->createObject("Content", &list.transform());
    scroll.content = &content.addComponent<ui::Element>();
    // These references test false once their component is gone, which is how the removed fourth
    // entry is recognised below.
    std::vector<Ref<LevelsAdsHandler>> entries;
    {
        Engine::ConstructionScope scope(*engine);
        for (int i = 0; i < 4; ++i) {
            GameObject& e =
                engine->activeScene()->createObject("Level" + std::to_string(i), &content.transform());
            auto& view = e.addComponent<InHouseView>();
            GameObject& window = engine->activeScene()->createObject("Window", &e.transform());
            // The view gets its window before the handler joins the same object; the test later
            // opens the promotion through this window.
            view.PromoWindow = &window;
            entries.push_back(&e.addComponent<LevelsAdsHandler>());
        }
    }
    player->frames(2);
    // Stops the test here if one of the three is gone, because they are dereferenced below.
    ASSERT_TRUE(entries[0] && entries[1] && entries[2]);
    EXPECT_FALSE(entries[3]) << "at most three per scene";
    // Indexes count from zero, so the third and last entry allowed holds 2.
    EXPECT_EQ(entries[2]->InhouseIndex, 2);
    // The three survivors are detached from the content rather than destroyed: their references
    // still hold while the list has no children.
    EXPECT_EQ(content.transform().children().size(), 0u) << "out of the list until their promotion opens";
    // Opening one window brings back that entry alone; the other two stay out of the list.
    entries[1]->m_ScrollViewAdd->PromoWindow->setActive(true);
    player->frames(2);
    ASSERT_EQ(content.transform().children().size(), 1u);
    EXPECT_EQ(&content.transform().children()[0]->gameObject(), &entries[1]->gameObject());
}

}  // namespace
}  // namespace qm::testing
