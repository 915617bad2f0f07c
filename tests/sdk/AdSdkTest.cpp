/*
 * Drives the ad SDK against HTTP servers on the local machine and checks full-screen ads, banners,
 * the handling of the SDK key and failed loads. A test starts a server, points the SDK at it with
 * start, asks for a load and steps the engine until the answer has arrived. Results come back as
 * lines of text in events, with the latest failure's text in lastError, and they are delivered by
 * a later update, so a frame has to pass between a call and the check of its event. RealAdServer
 * brings its own inventory, while LocalServer lets a test script each answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qm::sdktest {
namespace {

using Fixture = SdkFixture;

std::string textOf(GameObject* o) {
    auto* t = o ? o->getComponent<ui::Text>() : nullptr;
    return t ? t->text : "<none>";
}

TEST_F(Fixture, AnInterstitialFromTheAdServerShowsCountsDownAndClosesWithItsButton) {
    RealAdServer server;
    start(server.url());
    sdk().loadInterstitial(kInter);
    EXPECT_TRUE(events.empty()) << "events come from a later update, never from inside the call";
    ASSERT_TRUE(stepUntil([&] { return sdk().isInterstitialReady(kInter); })) << lastError;
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "interstitial loaded inter-1"}));
    EXPECT_EQ(sdk().inventoryUnitCount(), 3u);

    sdk().showInterstitial(kInter);
    // The view exists as soon as the show call returns; the displayed event follows with the next
    // step.
    ASSERT_NE(sdk().fullScreenView(), nullptr);
    EXPECT_FALSE(sdk().isInterstitialReady(kInter)) << "a shown ad is used up";
    auto* picture = child("AdCreative")->getComponent<ui::Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->width(), 800);
    EXPECT_EQ(picture->sprite->height(), 450);
    EXPECT_EQ(textOf(child("AdCountdown")), "5");
    EXPECT_FALSE(child("AdClose")->activeSelf()) << "no way out before the countdown ends";
    engine.step(1.0f / 60.0f);
    EXPECT_TRUE(saw("interstitial displayed inter-1"));
    EXPECT_DOUBLE_EQ(revenue, 0.004);

    // The countdown starts at 5. After 2.5 seconds about 2.5 remain, and the label rounds up to 3,
    // so it does not reach zero while time is left.
    stepSeconds(2.5f);
    EXPECT_EQ(textOf(child("AdCountdown")), "3");
    // Brings the total to 5.1 seconds, just past the end: the label empties and the close button
    // appears.
    stepSeconds(2.6f);
    EXPECT_EQ(textOf(child("AdCountdown")), "");
    GameObject* close = child("AdClose");
    ASSERT_TRUE(close->activeSelf());
    EXPECT_TRUE(ui::click(*close->getComponent<ui::Button>()));
    // The step after the click lets the view leave the scene and the hidden event come through.
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(sdk().fullScreenView(), nullptr);
    EXPECT_EQ(engine.find("AdView"), nullptr);
    EXPECT_EQ(events.back(), "interstitial hidden");

    // The next load serves the unit's next creative.
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sdk().isInterstitialReady(kInter); }));
    EXPECT_EQ(events.back(), "interstitial loaded inter-2");
}

TEST_F(Fixture, ARewardedAdGrantsOnceOnlyWhenWatchedToTheEndEvenWithTheGameFrozen) {
    RealAdServer server;
    start(server.url());
    sdk().loadRewardedAd(kRewarded);
    ASSERT_TRUE(stepUntil([&] { return sdk().isRewardedAdReady(kRewarded); })) << lastError;

    // Closed early (the player leaves the ad): hidden, no reward.
    sdk().showRewardedAd(kRewarded);
    // The rewarded countdown is 10 seconds, so one remains. The tolerance allows for time passing
    // in whole frames.
    stepSeconds(9.0f);
    EXPECT_NEAR(sdk().countdownRemaining(), 1.0f, 0.05f);
    sdk().closeFullScreenAd();
    // Longer than the second that was left, so a countdown still running behind the closed ad
    // would have granted its reward by now.
    stepSeconds(2.0f);
    EXPECT_FALSE(sawPrefix("rewarded reward"));
    EXPECT_EQ(events.back(), "rewarded hidden");

    // Watched: the game is frozen behind the ad, the countdown runs on real time regardless.
    sdk().loadRewardedAd(kRewarded);
    ASSERT_TRUE(stepUntil([&] { return sdk().isRewardedAdReady(kRewarded); }));
    // Drops the lines of the first ad, so the exact lists below describe the second one alone.
    events.clear();
    // At this scale 10.1 real seconds move game time by about 0.001, so a countdown on game time
    // would not get anywhere.
    engine.time().timeScale = 0.0001f;
    sdk().showRewardedAd(kRewarded);
    stepSeconds(10.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded displayed rewarded-1", "rewarded reward coins 1"}));
    ASSERT_TRUE(child("AdClose")->activeSelf());
    // The ad stays open after its countdown until the player closes it. Waiting on must not grant
    // the reward a second time, which the final list confirms.
    stepSeconds(3.0f);
    ui::click(*child("AdClose")->getComponent<ui::Button>());
    stepSeconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded displayed rewarded-1", "rewarded reward coins 1",
                                                "rewarded hidden"}));
}

TEST_F(Fixture, ShowsWithoutAReadyAdOrOverAnotherFailToDisplay) {
    RealAdServer server;
    start(server.url());
    // Nothing was loaded, so the call fails. The failure is reported as an event like any other
    // result and not by the call itself.
    sdk().showInterstitial(kInter);
    stepSeconds(0.1f);
    EXPECT_TRUE(saw("interstitial display failed " + std::to_string(AdError::NotReady)));
    EXPECT_EQ(sdk().fullScreenView(), nullptr);

    sdk().loadInterstitial(kInter);
    sdk().loadRewardedAd(kRewarded);
    ASSERT_TRUE(
        stepUntil([&] { return sdk().isInterstitialReady(kInter) && sdk().isRewardedAdReady(kRewarded); }));
    sdk().showInterstitial(kInter);
    // Comes in the same frame as the show before it. The first ad already holds the screen at that
    // point, so the second is refused without waiting for an update.
    sdk().showRewardedAd(kRewarded);
    stepSeconds(0.1f);
    EXPECT_TRUE(saw("rewarded display failed " + std::to_string(AdError::AlreadyShowing)));
    EXPECT_TRUE(sdk().isRewardedAdReady(kRewarded)) << "the refused ad stays for later";
    EXPECT_EQ(engine.findObjectsOfType<ui::Canvas>().size(), 1u) << "one view on screen";
}

TEST_F(Fixture, ClickingTheCreativeReportsItAndOpensItsAddress) {
    RealAdServer server;
    start(server.url());
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sdk().isInterstitialReady(kInter); }));
    sdk().showInterstitial(kInter);
    // The creative can be clicked while the countdown still runs, when the close button is not
    // there yet.
    ASSERT_TRUE(ui::click(*child("AdCreative")->getComponent<ui::Button>()));
    stepSeconds(0.1f);
    EXPECT_TRUE(saw("interstitial clicked"));
    EXPECT_EQ(engine.service<UrlOpener>().opened(),
              (std::vector<std::string>{"https://example.org/quillmart"}));
    EXPECT_NE(sdk().fullScreenView(), nullptr) << "a click does not close the ad";
}

TEST_F(Fixture, ABannerIsAStripAtThePositionAskedShownOnlyOnceLoadedAndReplacedBySecondCreate) {
    RealAdServer server;
    start(server.url());
    sdk().createBanner(kBanner, BannerPosition::TopCenter);
    sdk().setBannerWidth(kBanner, 320);
    // Asking before the creative is there is allowed: the request is remembered, and the banner
    // appears by itself once the load is done.
    sdk().showBanner(kBanner);
    EXPECT_FALSE(sdk().bannerVisible(kBanner)) << "nothing on screen before its creative arrives";
    ASSERT_TRUE(stepUntil([&] { return sdk().bannerVisible(kBanner); })) << lastError;
    EXPECT_TRUE(saw("banner loaded banner-1"));

    GameObject* strip = engine.find("AdBannerStrip");
    ASSERT_NE(strip, nullptr);
    ui::RectF r = ui::Element::of(*strip).screenRect();
    // 320 x 50 canvas units at the top centre of a 1280 x 720 screen.
    EXPECT_NEAR(r.width, 320, 0.5);
    EXPECT_NEAR(r.height, 50, 0.5);
    // The middle of the strip is compared, not its left edge: a 320-wide strip centred on 1280
    // runs from 480 to 800, with its middle at 640.
    EXPECT_NEAR(r.x + r.width / 2, 640, 0.5);
    EXPECT_NEAR(r.y, 0, 0.5);

    // Works on the banner already on screen. The same strip is measured straight afterwards, with
    // no new load and no frame between.
    sdk().setBannerExtraParameter(kBanner, "adaptive_banner", "true");
    r = ui::Element::of(*strip).screenRect();
    EXPECT_NEAR(r.width, 1280, 0.5) << "adaptive: the whole width";

    sdk().hideBanner(kBanner);
    EXPECT_FALSE(sdk().bannerVisible(kBanner));
    // A second create for the same unit replaces the first banner, position included. The strip
    // found earlier must not be used from here on, which is why it is looked up again below.
    sdk().createBanner(kBanner, BannerPosition::BottomCenter);
    sdk().showBanner(kBanner);
    ASSERT_TRUE(stepUntil([&] { return sdk().bannerVisible(kBanner); }));
    EXPECT_EQ(engine.findObjectsOfType<ui::Canvas>().size(), 1u) << "exactly one banner";
    r = ui::Element::of(*engine.find("AdBannerStrip")).screenRect();
    EXPECT_NEAR((r.y + r.height), 720, 0.5) << "at the bottom now";

    sdk().destroyBanner(kBanner);
    // Gives the engine a frame to take the banner's objects out of the scene before they are
    // looked for.
    engine.step(1.0f / 60.0f);
    EXPECT_FALSE(sdk().bannerExists(kBanner));
    EXPECT_EQ(engine.find("AdBanner"), nullptr);
}

TEST_F(Fixture, TheSdkKeyTravelsToTheServerAndNeverIntoTheLog) {
    // The word "secret" inside the key is the marker: one search for it shows whether this part of
    // the key turned up in a text.
    const std::string key =
        "q7ZK-secret-sdk-key-0000000000000000000000000000000000000000000000000000000000000000";
    AdServerOptions o;
    // The server now demands this key and refuses others, so a load that succeeds also proves that
    // the key was sent.
    o.sdkKey = key;
    RealAdServer server(o);
    // Has to exist before start, so the lines logged while the SDK initialises are searched too.
    LogCapture log;
    start(server.url(), key);
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sdk().isInterstitialReady(kInter); })) << lastError;
    sdk().showMediationDebugger();
    stepSeconds(0.1f);
    GameObject* debugText = engine.find("AdDebuggerText");
    ASSERT_NE(debugText, nullptr);
    // The debugger tells that a key is set without showing it, which is enough to find a missing
    // configuration.
    EXPECT_NE(textOf(debugText).find("SDK key: set"), std::string::npos);
    EXPECT_NE(textOf(debugText).find("interstitial " + kInter + ": ready"), std::string::npos);
    for (auto& l : log.lines()) EXPECT_EQ(l.message.find("secret"), std::string::npos) << l.message;
    EXPECT_EQ(textOf(debugText).find("secret"), std::string::npos);
}

// A creative on another host (the inventory may name any address) never receives the key.
TEST_F(Fixture, TheSdkKeyGoesOnlyToTheAdServerNotToAPictureHostedElsewhere) {
    const std::string key = "the-sdk-key";
    const std::string pic = png(64, 36);
    // The handlers run on the servers' threads and both servers append to the same list, so each
    // access takes this lock, the final check in the test included.
    std::mutex m;
    std::vector<std::string> keysSeen;  // "<path> <key header or ->", on either server
    // Shared by both servers, so the two pictures are recorded in the same way. A missing header
    // is noted as "-", which keeps it apart from a key sent with an empty value.
    auto serve = [&](const httplib::Request& q, httplib::Response& res) {
        std::lock_guard lock(m);
        keysSeen.push_back(q.path + " " +
                           (q.has_header("X-Ad-Sdk-Key") ? q.get_header_value("X-Ad-Sdk-Key") : "-"));
        res.set_content(pic, "image/png");
    };
    // Built before the ad server, whose inventory handler asks it for its address.
    LocalServer elsewhere([&](httplib::Server& s) {
        keepNoConnections(s);
        s.Get("/theirs.png", serve);
    });
    LocalServer ours([&](httplib::Server& s) {
        keepNoConnections(s);
        s.Get("/inventory.json", [&](const httplib::Request&, httplib::Response& res) {
            // The first picture is a full address on the other server, the second a bare path that
            // belongs to the ad server. The SDK has to tell the two apart when it decides whether
            // to send the key.
            res.set_content(R"({"units": [
                {"id": ")" + kInter +
                                R"(", "format": "interstitial", "creatives": [{"image": ")" +
                                elsewhere.url("/theirs.png") + R"("}]},
                {"id": ")" + kRewarded +
                                R"(", "format": "rewarded", "creatives": [{"image": "/ours.png"}]}]})",
                            "application/json");
        });
        s.Get("/ours.png", serve);
    });
    start(ours.url(""), key);
    sdk().loadInterstitial(kInter);
    sdk().loadRewardedAd(kRewarded);
    ASSERT_TRUE(stepUntil([&] {
        return sdk().isInterstitialReady(kInter) && sdk().isRewardedAdReady(kRewarded);
    })) << lastError;
    std::lock_guard lock(m);
    // The two downloads can reach the servers in either order; sorting makes the comparison
    // independent of it.
    std::sort(keysSeen.begin(), keysSeen.end());
    EXPECT_EQ(keysSeen, (std::vector<std::string>{"/ours.png the-sdk-key", "/theirs.png -"}));
}

// Redirects from the ad server: to another server (the inventory itself, a creative) they are
// followed without the key; within the ad server the key goes along (it answers 401 without).
TEST_F(Fixture, TheSdkKeyNeverFollowsARedirectToAnotherServer) {
    const std::string key = "the-sdk-key";
    const std::string pic = png(64, 36);
    std::mutex m;
    std::vector<std::string> elsewhereSaw;  // "<path> <key header or ->"
    LocalServer elsewhere([&](httplib::Server& s) {
        keepNoConnections(s);
        // The handlers below take this lambda by copy, because it is a local of the set-up
        // function and is gone by the time requests arrive. The list and the lock it refers to
        // belong to the test body and live on.
        auto seen = [&](const httplib::Request& q) {
            std::lock_guard lock(m);
            elsewhereSaw.push_back(q.path + " " +
                                   (q.has_header("X-Ad-Sdk-Key") ? q.get_header_value("X-Ad-Sdk-Key") : "-"));
        };
        s.Get("/inventory.json", [&, seen](const httplib::Request& q, httplib::Response& res) {
            seen(q);
            // The picture paths are relative, and they belong to the ad server although another
            // server delivered this document. Had they been resolved against the server that
            // answered, neither would be found, since it has no such paths.
            res.set_content(R"({"units": [
                {"id": ")" + kInter + R"(", "format": "interstitial", "creatives": [{"image": "/within.png"}]},
                {"id": ")" + kRewarded + R"(", "format": "rewarded", "creatives": [{"image": "/away.png"}]}]})",
                            "application/json");
        });
        s.Get("/theirs.png", [&, seen](const httplib::Request& q, httplib::Response& res) {
            seen(q);
            res.set_content(pic, "image/png");
        });
    });
    LocalServer ours([&](httplib::Server& s) {
        keepNoConnections(s);
        s.Get("/inventory.json", [&](const httplib::Request&, httplib::Response& res) {
            // The very first request leaves the ad server here, so the key must already be dropped
            // for the inventory.
            res.set_redirect(elsewhere.url("/inventory.json"));
        });
        // A redirect within the ad server. The key has to be sent again to the new path, or the
        // next handler answers 401 and the interstitial does not become ready.
        s.Get("/within.png", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/keyed.png"); });
        s.Get("/keyed.png", [&](const httplib::Request& q, httplib::Response& res) {
            if (q.get_header_value("X-Ad-Sdk-Key") != key) res.status = 401;
            else res.set_content(pic, "image/png");
        });
        // The opposite case: the request starts at the ad server with the key and ends on the
        // other one, where the header must be missing.
        s.Get("/away.png", [&](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(elsewhere.url("/theirs.png"));
        });
    });
    start(ours.url(""), key);
    sdk().loadInterstitial(kInter);
    sdk().loadRewardedAd(kRewarded);
    ASSERT_TRUE(stepUntil([&] {
        return sdk().isInterstitialReady(kInter) && sdk().isRewardedAdReady(kRewarded);
    })) << lastError;
    std::lock_guard lock(m);
    std::sort(elsewhereSaw.begin(), elsewhereSaw.end());
    EXPECT_EQ(elsewhereSaw, (std::vector<std::string>{"/inventory.json -", "/theirs.png -"}));
}

TEST_F(Fixture, AWrongSdkKeyIsRefusedByTheServerAndMeansNoFill) {
    AdServerOptions o;
    o.sdkKey = "the-right-key";
    RealAdServer server(o);
    start(server.url(), "a-wrong-key");
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sawPrefix("interstitial load failed"); }));
    // The refused key ends the load as a network error, and the HTTP status stays in the text, so
    // a wrong key can be told from an unreachable server.
    EXPECT_TRUE(saw("interstitial load failed " + std::to_string(AdError::NetworkError)));
    EXPECT_NE(lastError.find("401"), std::string::npos) << lastError;
}

TEST_F(Fixture, ASlowServerStillFillsWhileFramesGoOn) {
    AdServerOptions o;
    o.trickleMs = 5;  // the 32 KB creative in 1 KB pieces
    RealAdServer server(o);
    start(server.url());
    sdk().loadInterstitial(kInter);
    long frames = 0;
    ASSERT_TRUE(stepUntil([&] {
        // The comma counts one frame for each poll. The wait also ends on a failed load, so a
        // failure shows at once with its reason in the next check instead of after a long wait.
        return ++frames, sdk().isInterstitialReady(kInter) || sawPrefix("interstitial load failed");
    })) << lastError;
    EXPECT_TRUE(sdk().isInterstitialReady(kInter)) << lastError;
    EXPECT_GT(frames, 20) << "the download spread over many frames instead of holding one";
}

TEST_F(Fixture, UnitsAreFilledOnlyAsTheInventoryListsThemByIdAndFormat) {
    // An id the inventory does not name. It fails as an interstitial but succeeds as a rewarded
    // ad, where the "*" entry matches.
    const std::string other = "0123456789abcdef";
    std::string pic = png(64, 36);
    LocalServer server([&](httplib::Server& s) {
        keepNoConnections(s);
        s.Get("/inventory.json", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"({"units": [
                {"id": ")" +
                    kInter + R"(", "format": "interstitial", "creatives": [{"id": "a", "image": "/p.png"}]},
                {"id": "*", "format": "rewarded", "creatives": [{"id": "any", "image": "/p.png"}]}]})",
                "application/json");
        });
        s.Get("/p.png",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(pic, "image/png"); });
    });
    start(server.url(""));
    sdk().loadInterstitial(other);
    // This id is listed, but as an interstitial. Id and format have to match together, so that
    // entry does not count and the "*" entry for rewarded ads fills the unit.
    sdk().loadRewardedAd(kInter);
    sdk().loadRewardedAd(other);
    sdk().createBanner(kBanner, BannerPosition::TopCenter);
    // Five lines are due: the initialisation and one result for each of the four loads.
    ASSERT_TRUE(stepUntil([&] { return events.size() >= 5; })) << events.size();
    EXPECT_TRUE(saw("interstitial load failed 204")) << "an id the server does not list";
    EXPECT_TRUE(saw("banner load failed 204")) << "a format the server does not fill";
    EXPECT_TRUE(sdk().isRewardedAdReady(kInter)) << "\"*\" fills any rewarded unit";
    EXPECT_TRUE(sdk().isRewardedAdReady(other));
    EXPECT_FALSE(sdk().isInterstitialReady(other));
}

TEST_F(Fixture, LoadsBeforeInitialiseOrWithoutAServerFailAsNoFill) {
    sdk().loadInterstitial(kInter);
    // The SDK is not initialised yet, but updates already deliver events, so the early load is
    // answered with a failure instead of being left hanging.
    stepSeconds(0.1f);
    EXPECT_TRUE(saw("interstitial load failed " + std::to_string(AdError::NotInitialized)));
    events.clear();
    Settings::set("AdServerUrl", "");
    sdk().initialize();  // reads the setting: no server configured
    sdk().loadInterstitial(kInter);
    sdk().createBanner(kBanner, BannerPosition::TopCenter);
    // The wish to show the banner must not put an empty strip on screen when its load fails.
    sdk().showBanner(kBanner);
    stepSeconds(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "interstitial load failed 204",
                                                "banner load failed 204"}));
    EXPECT_EQ(lastError, "no ad server configured");
    EXPECT_FALSE(sdk().bannerVisible(kBanner));
    // Undoes the changed setting for the tests that follow. The checks above are all EXPECTs,
    // which do not leave the test, so a failed one does not skip this line.
    Settings::reload();
}

// Broken answers: each ends the load with a failure, nothing is shown and the next load tries
// the server again.
struct Broken {
    // Becomes part of the test's name, so it has to be unique and made of characters GoogleTest
    // accepts there, without spaces or hyphens.
    const char* name;
    int inventoryStatus;
    std::string inventory;  // "" = the real server's default inventory
    std::string creative;   // what /creatives/x.png answers
    int code;               // the load failure's code
    const char* message;    // part of its text
    bool refetch = false;   // the inventory itself failed: the next load asks for it again
};

// An inventory with a single interstitial unit. The second argument is raw JSON placed inside the
// creative's braces, so a case can change the picture's address without writing the whole
// document.
std::string inventoryFor(const std::string& id,
                         const std::string& creativeField = R"("image": "/creatives/x.png")") {
    return R"({"units": [{"id": ")" + id + R"(", "format": "interstitial", "creatives": [{)" + creativeField +
           "}]}]}";
}

// Adds the parameter through the interface class, because the fixture already brings GoogleTest's
// Test base and TestWithParam would bring a second one.
class SdkBrokenServer : public SdkFixture, public ::testing::WithParamInterface<Broken> {};

TEST_P(SdkBrokenServer, EndsInALoadFailureAndShowsNothing) {
    const Broken& c = GetParam();
    int inventoryHits = 0;
    LocalServer server([&](httplib::Server& s) {
        keepNoConnections(s);
        s.Get("/inventory.json", [&](const httplib::Request&, httplib::Response& res) {
            ++inventoryHits;
            res.status = c.inventoryStatus;
            // A case without an inventory gets the one-unit document for kInter. The 404 and 500
            // cases send it too, so a sound body under a bad status must still fail the load.
            res.set_content(c.inventory.empty() ? inventoryFor(kInter) : c.inventory, "application/json");
        });
        s.Get("/creatives/x.png", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.creative, "image/png");
        });
    });
    start(server.url(""));
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sawPrefix("interstitial load failed"); }));
    EXPECT_TRUE(saw("interstitial load failed " + std::to_string(c.code))) << events.back();
    EXPECT_NE(lastError.find(c.message), std::string::npos) << lastError;
    EXPECT_FALSE(sdk().isInterstitialReady(kInter));
    // Showing after the failure must leave the screen empty: no view may be built from a creative
    // that did not pass.
    sdk().showInterstitial(kInter);
    stepSeconds(0.1f);
    EXPECT_EQ(sdk().fullScreenView(), nullptr);

    // A failed inventory is asked for again at the next load; a good one is kept.
    int before = inventoryHits;
    // Without this the next wait would end at once on the failure line of the first load.
    events.clear();
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sawPrefix("interstitial load failed"); }));
    // After a 404 the count rises by one. After a sound inventory with a bad picture it stays, as
    // the second load works from the inventory already held.
    EXPECT_EQ(inventoryHits, before + (c.refetch ? 1 : 0));
}

// Cases marked true at the end have an unusable inventory; the others have one that was read, even
// if it lists nothing that fits, and so it is kept. A picture 3000 pixels wide exceeds the limit
// of 2048. The 5 MiB body ends as a network error and not as an invalid picture, so it fails in
// the download, before any decoding. The last argument names each test after its case instead of a
// number.
INSTANTIATE_TEST_SUITE_P(
    Answers, SdkBrokenServer,
    ::testing::Values(
        Broken{"InventoryNotFound", 404, "", "", AdError::NetworkError, "404", true},
        Broken{"InventoryServerError", 500, "", "", AdError::NetworkError, "500", true},
        Broken{"InventoryMalformed", 200, R"({"units": [{"id": )", "", AdError::InvalidResponse,
               "not a JSON document", true},
        Broken{"InventoryWithoutUnits", 200, R"({"ads": []})", "", AdError::InvalidResponse,
               "no \"units\" array", true},
        Broken{"EmptyInventory", 200, R"({"units": []})", "", AdError::NoFill, "no fill"},
        Broken{"IdNotHex", 200, inventoryFor("3f9c2a7be41d058z"), "", AdError::NoFill, "no fill"},
        Broken{"IdAsNumber", 200, R"({"units": [{"id": 3, "format": "interstitial", "creatives": []}]})", "",
               AdError::NoFill, "no fill"},
        Broken{"CreativeOutsideTheServer", 200, inventoryFor(kInter, R"("image": "/../../etc/passwd")"), "",
               AdError::NoFill, "no fill"},
        Broken{"CreativeNotAPicture", 200, "", "<html>oops</html>", AdError::InvalidResponse,
               "not a picture"},
        Broken{"CreativeTruncated", 200, "", png(64, 36).substr(0, 60), AdError::InvalidResponse,
               "could not be decoded"},
        Broken{"CreativeTooWide", 200, "", png(3000, 4), AdError::InvalidResponse, "2048"},
        Broken{"CreativeNotPngOrJpeg", 200, "", bmp(64, 36), AdError::InvalidResponse, "not a PNG or JPEG"},
        Broken{"CreativePngChunkPastTheEnd", 200, "", pngWithChunkClaiming(1u << 30), AdError::InvalidResponse,
               "runs past the end of the file"},
        Broken{"CreativeJpegUndefinedTable", 200, "", jpegScanWithUndefinedTables(), AdError::InvalidResponse,
               "broken Huffman table"},
        Broken{"CreativeJpegTableOverflow", 200, "", jpegWithOversizedHuffmanTable(), AdError::InvalidResponse,
               "broken Huffman table"},
        Broken{"CreativeHugeBody", 200, "", std::string(5 << 20, 'x'), AdError::NetworkError, "creative"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fixture, ARefusedConnectionEndsTheLoadAsANetworkFailure) {
    // Nothing listens on this port, so the connection itself is refused and no HTTP status exists
    // to report.
    start("http://127.0.0.1:" + std::to_string(closedPort()));
    sdk().loadInterstitial(kInter);
    ASSERT_TRUE(stepUntil([&] { return sawPrefix("interstitial load failed"); }));
    EXPECT_TRUE(saw("interstitial load failed " + std::to_string(AdError::NetworkError)));
    // The inventory is the first thing fetched, so the text has to name it as what could not be
    // reached.
    EXPECT_NE(lastError.find("inventory"), std::string::npos) << lastError;
}

}  // namespace
}  // namespace qm::sdktest
