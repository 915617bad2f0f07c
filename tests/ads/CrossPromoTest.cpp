// The cross-promotion views in the shop against a local promotion server started by the test:
// installed apps dropped, hostile ids and pictures refused without a file outside the cache,
// cached copies used or fetched again, the in-house switch, the full-screen promotion's close
// countdown and the store button.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/device/InstalledApps.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/PromoCache.h"
#include "tests/ads/AdsFixture.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;
using Kind = CrossPromoController::InHouse;
using Slot = IH_AdsManager::Slot;

struct PromoApp {
    std::string id, title, picture;  // picture: the bytes served for it
};

// Serves one descriptor for every view kind ("/promo/<Kind>.json") and each app's picture at
// "/pic/<n>.png"; counts the requests by path.
class PromoServer {
public:
    explicit PromoServer(std::vector<PromoApp> apps)
        : apps_(std::move(apps)), server_([this](httplib::Server& s) {
              s.set_keep_alive_max_count(1);
              // The picture views' descriptors; the video descriptor is not served here.
              s.Get(R"(/promo/(TopBanner|SmartBanner|Icon|AppOpen|Native|InhouseAd|LevelAd)\.json)",
                    [this](const httplib::Request& q, httplib::Response& r) {
                        count(q.path);
                        r.set_content(descriptor(q.matches[1].str()), "application/json");
                    });
              s.Get(R"(/pic/(\w+)/(\d+)\.png)", [this](const httplib::Request& q, httplib::Response& r) {
                  count(q.path);
                  std::size_t i = std::stoul(q.matches[2].str());
                  if (i < apps_.size()) r.set_content(apps_[i].picture, "image/png");
              });
          }) {}

    std::string url(const std::string& path) const { return server_.url(path); }
    int requests(const std::string& path) {
        std::lock_guard lock(m_);
        return hits_[path];
    }
    int pictureRequests() {
        std::lock_guard lock(m_);
        int n = 0;
        for (auto& [p, c] : hits_)
            if (p.rfind("/pic/", 0) == 0) n += c;
        return n;
    }

private:
    // Each view kind's pictures at their own address, as a real server shapes them per kind.
    std::string descriptor(const std::string& kind) const {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < apps_.size(); ++i)
            list.push_back({{"AppTitle", apps_[i].title},
                            {"IconUrl", server_.url("/pic/" + kind + "/" + std::to_string(i) + ".png")},
                            {"Id", apps_[i].id}});
        return nlohmann::json{{"AppsList-Android", list}, {"AppsList-iOS", nlohmann::json::array()}}.dump();
    }
    void count(const std::string& path) {
        std::lock_guard lock(m_);
        ++hits_[path];
    }
    std::vector<PromoApp> apps_;
    std::mutex m_;
    std::map<std::string, int> hits_;
    LocalServer server_;
};

const std::string kPng = tinyPng();

std::vector<PromoApp> threeApps() {
    return {{"com.maker.alpha", "Alpha Garden", kPng},
            {"com.maker.beta", "Beta Bakery", kPng},
            {"com.maker.gamma", "Gamma Golf", kPng}};
}

class CrossPromoTest : public AdsShopTest {
protected:
    ScriptedPlayer& playWithPromos(PromoServer& promos) {
        Settings::set("DescriptorUrl", promos.url("/promo/"));
        Settings::set("AdServerUrl", "");  // no SDK fill: every full-screen request falls back in-house
        Settings::set("JsonLink", "");
        AddIds::Reload();
        return play();
    }
    CrossPromoController& view(Slot s) {
        return *dynamic_cast<CrossPromoController*>(IH_AdsManager::Instance()->view(s));
    }
    // Every view has its list (all pictures fetched and checked).
    bool listsReady(std::size_t apps) {
        return playUntil([&] {
            for (Slot s :
                 {Slot::TopBanner, Slot::SmartBanner, Slot::Big, Slot::Native, Slot::InHouseAd, Slot::Icon})
                if (view(s).Apps.size() < apps) return false;
            return true;
        });
    }
    std::set<std::string> idsOf(Slot s) {
        std::set<std::string> ids;
        for (auto& a : view(s).Apps) ids.insert(a.Id);
        return ids;
    }
    // Every file under the data folder, relative to it.
    std::set<std::string> dataFiles() {
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(DataFolder::path()))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), DataFolder::path()).string());
        return out;
    }
    std::vector<std::string> opened() { return engine->service<UrlOpener>().opened(); }
};

TEST_F(CrossPromoTest, ThreeAppsWithOneInstalledShowTwoAndTheStoreButtonOpensTheShownApp) {
    writeFileAtomically(DataFolder::path() + "/" + InstalledApps::kListFile,
                        "# on this desktop\ncom.maker.beta\n");
    PromoServer promos(threeApps());
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(2));
    EXPECT_EQ(idsOf(Slot::TopBanner), (std::set<std::string>{"com.maker.alpha", "com.maker.gamma"}));
    // The installed app's picture is still fetched, but it is never offered.
    EXPECT_TRUE(fs::exists(*view(Slot::TopBanner).PictureFile("com.maker.beta")));

    // The shop's banner does not load (no ad server): the in-house banner of its kind takes its
    // place, and rotates every 5 real seconds, never the same app twice in a row.
    ASSERT_EQ(adds().Banner, Adds::BannerType::TopBanner);
    ASSERT_TRUE(playUntil([&] { return player->isShown("TopBannerInstall"); }));
    EXPECT_GE(engine->time().time, Adds::kBannerDelaySeconds);
    // Every promotion the banner puts up (a new picture each time), with its real time: pictures
    // are decoded off the main thread, so each turn is followed as it lands.
    CrossPromoController& banner = view(Slot::TopBanner);
    std::vector<std::string> shown;
    std::vector<double> at;
    const ui::Sprite* last = nullptr;
    ASSERT_TRUE(playUntil(
        [&] {
            const ui::Sprite* now = banner.PromoImage->sprite.get();
            if (now && now != last && banner.IsShowing) {
                last = now;
                shown.push_back(banner.CurrentApp->Id);
                at.push_back(engine->time().unscaledTime);
            }
            return shown.size() == 6;
        },
        30));
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], shown[i - 1]);
        EXPECT_NE(shown[i], "com.maker.beta");
    }
    // The turns come RefreshTime apart (each landing a decode later; the first may be the banner's
    // own retry at 7 s).
    EXPECT_NEAR((at[5] - at[1]) / 4, banner.RefreshTime, 0.25);
    const std::string current = view(Slot::TopBanner).CurrentApp->Id;
    ASSERT_TRUE(player->press("TopBannerInstall"));
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), "https://play.google.com/store/apps/details?id=" + current);
    ASSERT_TRUE(player->press("TopBannerClose"));
    EXPECT_FALSE(player->isShown("TopBannerInstall"));
    EXPECT_FALSE(view(Slot::TopBanner).IsShowing);
}

TEST_F(CrossPromoTest, HostileIdsAreRefusedAndNothingIsWrittenOutsideTheCache) {
    const std::string hostile[] = {"../../x", "a/b",  "",       std::string(10'000, 'a'),
                                   "..",      "a\\b", "com..x", ".hidden"};
    std::vector<PromoApp> apps = {{"com.maker.alpha", "Alpha", kPng}};
    for (const std::string& id : hostile) apps.push_back({id, "Hostile", kPng});
    PromoServer promos(apps);
    const std::set<std::string> before = [&] {
        fs::create_directories(DataFolder::path());
        return dataFiles();
    }();
    // Beside the data folder lies the shared temporary folder: another program's x.png may be
    // there already, and must stay untouched.
    const fs::path beside = fs::path(DataFolder::path()).parent_path() / "x.png";
    std::error_code ec;
    const auto besideBefore = fs::exists(beside) ? fs::last_write_time(beside, ec) : fs::file_time_type::min();
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(1));
    player->wait(1);
    for (Slot s : {Slot::TopBanner, Slot::Icon, Slot::InHouseAd})
        EXPECT_EQ(idsOf(s), std::set<std::string>{"com.maker.alpha"});
    EXPECT_EQ(promos.pictureRequests(), 6) << "one picture per view kind, none for a refused id";
    for (const std::string& f : dataFiles()) {
        if (before.count(f)) continue;
        // Promotion files only in the cache, and only the accepted app's pictures there.
        const bool promo = f.rfind("PromoCache/", 0) == 0;
        if (promo) {
            EXPECT_TRUE(f.find("com.maker.alpha") != std::string::npos || f.ends_with("_MoreApps.json")) << f;
        } else {
            EXPECT_EQ(f.find(".png"), std::string::npos) << f;
            EXPECT_EQ(f.find("Image"), std::string::npos) << f;
        }
    }
    if (besideBefore == fs::file_time_type::min())
        EXPECT_FALSE(fs::exists(beside));
    else
        EXPECT_EQ(fs::last_write_time(beside, ec), besideBefore);
    EXPECT_FALSE(fs::exists(fs::path(DataFolder::path()) / "x.png"));
}

// The one builder of cache names, for what the descriptor cannot reach: prefixes and suffixes.
TEST(PromoCacheNames, OnlyPlainNamesInsideTheCacheFolder) {
    struct Case {
        std::string prefix, id, suffix;
        bool ok;
    } cases[] = {
        {"IconImage", "com.maker.alpha", ".png", true},
        {"tempVideo", "0", ".mp4", true},
        {"", "Icon", "_MoreApps.json", true},
        {"IconImage", "../x", ".png", false},
        {"IconImage", "a/b", ".png", false},
        {"IconImage", "", ".png", false},
        {"IconImage", "com.", ".png", false},
        {"IconImage", std::string(129, 'a'), ".png", false},
        {"../", "ok", ".png", false},
        {"Icon", "ok", "/../../x", false},
        {"IconImage", "ok\n", ".png", false},
        {"IconImage", "ok", "..png", false},
    };
    for (const Case& c : cases) {
        auto f = PromoCache::File(c.prefix, c.id, c.suffix);
        EXPECT_EQ(f.has_value(), c.ok) << c.prefix << "|" << c.id.substr(0, 20) << "|" << c.suffix;
        if (f) {
            EXPECT_EQ(fs::path(*f).parent_path(), fs::path(PromoCache::Folder()));
        }
    }
}

TEST_F(CrossPromoTest, CorruptPicturesAreRefusedAndABrokenCacheFileIsFetchedAgain) {
    std::vector<PromoApp> apps = threeApps();
    apps[1].picture = kPng.substr(0, kPng.size() / 2);  // truncated
    apps[2].picture = "GIF89a this is not a picture at all";
    PromoServer promos(apps);
    playWithPromos(promos);
    adds().Banner = Adds::BannerType::None;  // no banner of the shop's own comes up meanwhile
    ASSERT_TRUE(listsReady(1));
    player->wait(1);
    CrossPromoController& banner = view(Slot::TopBanner);
    EXPECT_EQ(idsOf(Slot::TopBanner), std::set<std::string>{"com.maker.alpha"});
    EXPECT_FALSE(fs::exists(*banner.PictureFile("com.maker.beta")));
    EXPECT_FALSE(fs::exists(*banner.PictureFile("com.maker.gamma")));

    // The one good picture spoilt on disk: not shown, fetched again, then shown.
    const std::string path = *banner.PictureFile("com.maker.alpha");
    writeFileAtomically(path, "spoilt");
    const int before = promos.requests("/pic/TopBanner/0.png");
    banner.ShowAd();
    player->frames(5);
    EXPECT_FALSE(banner.IsShowing);
    ASSERT_TRUE(playUntil([&] { return promos.requests("/pic/TopBanner/0.png") > before; }));
    ASSERT_TRUE(playUntil([&] {
        std::string bytes;
        return readWholeFile(path, bytes) && bytes == kPng;
    }));
    banner.ShowAd();
    ASSERT_TRUE(playUntil([&] { return banner.IsShowing; }));
    EXPECT_TRUE(player->isShown("TopBannerInstall"));
}

TEST_F(CrossPromoTest, UseOldFileWithoutACacheDownloadsAndKeepsTheCopy) {
    PromoServer promos(threeApps());
    playWithPromos(promos);
    CrossPromoController& icon = view(Slot::Icon);
    ASSERT_TRUE(icon.UseOldFile);
    ASSERT_TRUE(playUntil([&] { return icon.Apps.size() == 3; }));
    EXPECT_EQ(promos.requests("/promo/Icon.json"), 1);
    std::string copy;
    ASSERT_TRUE(readWholeFile(*icon.DescriptorFile(), copy));
    EXPECT_EQ(copy, icon.LastDocument);
    EXPECT_NE(copy.find("com.maker.gamma"), std::string::npos);

    // The next run reads that copy: its list without asking the server again.
    player.reset();
    engine.reset();
    play();
    CrossPromoController& again = view(Slot::Icon);
    ASSERT_TRUE(playUntil([&] { return again.Apps.size() == 3; }));
    EXPECT_EQ(promos.requests("/promo/Icon.json"), 1);
    EXPECT_EQ(again.LastDocument, copy);
}

// With the promotion address taken out of the settings, a later run shows no promotion and asks
// no promotion server, though the cached lists of the run before are still on disk.
TEST_F(CrossPromoTest, NoDescriptorUrlMeansNoPromotionsWhateverTheCacheHolds) {
    PromoServer promos(threeApps());
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(3));
    const std::string copy = *view(Slot::Icon).DescriptorFile();
    player.reset();
    engine.reset();
    ASSERT_TRUE(fs::exists(copy));
    const int picturesBefore = promos.pictureRequests();
    const int iconListBefore = promos.requests("/promo/Icon.json");

    Settings::set("DescriptorUrl", "");
    play();
    AddsCalling::Instance()->ShowAds();  // the in-house fallback, had it anything to show
    player->wait(10);
    for (Slot s : {Slot::TopBanner, Slot::SmartBanner, Slot::Big, Slot::Native, Slot::InHouseAd, Slot::Icon}) {
        EXPECT_TRUE(view(s).Apps.empty()) << CrossPromoController::KindName(view(s).inHouse);
        EXPECT_FALSE(view(s).IsShowing);
    }
    EXPECT_EQ(promos.pictureRequests(), picturesBefore) << "no picture asked for again";
    EXPECT_EQ(promos.requests("/promo/Icon.json"), iconListBefore);
}

// A later run: the icon view has its list from the cached descriptor but no pictures (a run's
// pictures go when it ends). The full-screen promotion needs the app's icon: the icon view fetches
// its own picture of that app again, and the next request shows the promotion.
TEST_F(CrossPromoTest, ALaterRunFetchesTheIconAgainFromTheIconViewsOwnEntry) {
    PromoServer promos({{"com.maker.alpha", "Alpha Garden", kPng}});
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(1));
    const std::string icon = *view(Slot::Icon).PictureFile("com.maker.alpha");
    ASSERT_TRUE(fs::exists(icon));
    player.reset();
    engine.reset();
    EXPECT_FALSE(fs::exists(icon)) << "a run's pictures are deleted when it ends";

    play();
    ASSERT_TRUE(listsReady(1));
    EXPECT_EQ(promos.requests("/pic/Icon/0.png"), 1) << "the icon view read its cached list";
    CrossPromoController& full = view(Slot::InHouseAd);
    AddsCalling::Instance()->ShowAds();
    player->frames(5);
    EXPECT_FALSE(full.IsShowing) << "no icon yet";
    ASSERT_TRUE(playUntil([&] { return fs::exists(icon); }));
    EXPECT_EQ(promos.requests("/pic/Icon/0.png"), 2);
    EXPECT_EQ(promos.requests("/pic/InhouseAd/0.png"), 2) << "one per run, none taken for the icon";
    full.ShowAd();
    ASSERT_TRUE(playUntil([&] { return full.IsShowing; }));
}

// A title longer than 64 bytes is cut before a whole character (32 two-byte letters, not 31 and a
// half shown as "?"), and the app-open strip paints it at its smaller size inside the title's own
// box, clear of the Install button.
TEST_F(CrossPromoTest, ALongTitleIsCutOnACharacterAndStaysClearOfTheInstallButton) {
    std::string title;
    for (int i = 0; i < 40; ++i) title += "\xC3\x84";  // "Ä", two bytes each
    PromoServer promos({{"com.maker.alpha", title, kPng}});
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(1));
    EXPECT_EQ(view(Slot::Big).Apps.front().AppTitle, title.substr(0, 64));
    IH_AdsManager::Instance()->ShowInHouseAd(Slot::Big);
    ASSERT_TRUE(playUntil([&] { return view(Slot::Big).IsShowing; }));
    player->frames(2);
    const ui::Text& shown = *view(Slot::Big).AppOpenAppName;
    EXPECT_EQ(shown.text, title.substr(0, 64));
    EXPECT_EQ(shown.fontSize, CrossPromoController::kAppOpenLongTitleFontSize);
    std::optional<ui::DrawItem> titleItem, installItem;
    for (const ui::DrawItem& d : engine->service<ui::UiSystem>().drawList()) {
        if (d.text == &shown) titleItem = d;
        if (d.image && d.element->gameObject().name == "AppOpenInstall") installItem = d;
    }
    ASSERT_TRUE(titleItem && installItem);
    ASSERT_TRUE(titleItem->clipped) << "painted only inside its box";
    EXPECT_TRUE(titleItem->clip.intersect(installItem->rect).empty());
    EXPECT_GE(titleItem->clip.height, 2 * shown.fontSize * titleItem->pixelScale) << "room for two lines";
}

// The app-open picture follows a rotation within 2 s of opening; a later one leaves it alone.
TEST_F(CrossPromoTest, AppOpenLayoutFollowsTheScreenForTwoSecondsAfterItOpens) {
    PromoServer promos(threeApps());
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(3));
    IH_AdsManager::Instance()->ShowInHouseAd(Slot::Big);
    ASSERT_TRUE(playUntil([&] { return view(Slot::Big).IsShowing; }));
    ui::Element& frame = ui::Element::of(*engine->find("PromoFrame"));
    EXPECT_EQ(frame.anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(frame.sizeDelta, glm::vec2(0, 850));
    player->wait(1);
    Screen& screen = engine->service<Screen>();
    screen.setSize(1080, 1920);  // turned to portrait; a 1.8:1 screen counts as a tablet
    player->wait(0.3f);
    EXPECT_EQ(frame.anchoredPosition(), glm::vec2(0, 250));
    EXPECT_EQ(frame.sizeDelta, glm::vec2(0, 600));
    player->wait(1.5f);
    screen.setSize(1920, 1080);  // back, 2.8 s after opening
    player->wait(0.5f);
    EXPECT_EQ(frame.sizeDelta, glm::vec2(0, 600));
}

TEST_F(CrossPromoTest, DisableInhouseHidesEveryViewAndShowsNoneLater) {
    PromoServer promos(threeApps());
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(3));
    IH_AdsManager& ih = *IH_AdsManager::Instance();
    for (Slot s : {Slot::TopBanner, Slot::Native, Slot::Icon}) ih.ShowInHouseAd(s);
    ASSERT_TRUE(playUntil([&] { return ih.IsShowing(Slot::TopBanner) && ih.IsShowing(Slot::Native); }));
    adds().SetInhouseAdsStatus("YES");
    player->frames(2);
    for (Slot s :
         {Slot::Big, Slot::Native, Slot::TopBanner, Slot::SmartBanner, Slot::InHouseAd, Slot::Icon}) {
        EXPECT_FALSE(ih.IsShowing(s));
        EXPECT_FALSE(view(s).windowActive());
    }
    // The facade's in-house paths now show nothing.
    gm().ShowAds();
    AddsCalling::Instance()->ShowInHouseBanner();
    for (Slot s : {Slot::Big, Slot::Native, Slot::TopBanner, Slot::SmartBanner, Slot::InHouseAd, Slot::Icon})
        ih.ShowInHouseAd(s);
    player->wait(GameManager::kAdLoadingSeconds + 1);
    for (Slot s : {Slot::Big, Slot::Native, Slot::TopBanner, Slot::SmartBanner, Slot::InHouseAd, Slot::Icon})
        EXPECT_FALSE(view(s).windowActive());
}

// The full-screen promotion in place of an interstitial: the close button turns usable 7.5 s
// after it opens, and at that moment the promoted app's store page opens.
TEST_F(CrossPromoTest, FullScreenPromotionCountsDownBeforeItCanBeClosed) {
    PromoServer promos({{"com.maker.alpha", "Alpha <color=red>Garden", kPng}});
    playWithPromos(promos);
    ASSERT_TRUE(listsReady(1));
    AddsCalling::Instance()->ShowAds();
    CrossPromoController& full = view(Slot::InHouseAd);
    ASSERT_TRUE(playUntil([&] { return full.IsShowing; }));
    // The descriptor's title is shown as it is written, never read as markup.
    ASSERT_TRUE(full.AppOpenAppName);
    EXPECT_FALSE(full.AppOpenAppName->richText);
    EXPECT_EQ(full.AppOpenAppName->text, "Alpha <color=red>Garden");
    ui::Button* close = player->button("InhouseAdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(text("InhouseAdCloseText"), "5");
    player->wait(3.05f);
    EXPECT_EQ(text("InhouseAdCloseText"), "3");
    EXPECT_FALSE(close->interactable);
    EXPECT_FALSE(player->press("InhouseAdClose"));
    EXPECT_TRUE(full.IsShowing);
    EXPECT_TRUE(opened().empty());
    player->wait(4.0f);  // 7.05 s: the close mark is up, the button not yet
    EXPECT_TRUE(player->isShown("CloseMark"));
    EXPECT_FALSE(close->interactable);
    player->wait(0.5f);
    EXPECT_TRUE(close->interactable);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "https://play.google.com/store/apps/details?id=com.maker.alpha");
    ASSERT_TRUE(player->press("InhouseAdClose"));
    EXPECT_FALSE(full.IsShowing);
}

}  // namespace
}  // namespace qm::testing
