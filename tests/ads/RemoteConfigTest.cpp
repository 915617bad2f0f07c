// The remote ad configuration against a local server: a good document overrides the switches and
// the identifiers (the new ones serve from the next load on); any fault in the answer keeps the
// built-in values and the ads play on; a late "Disable_Ads" hides the banner at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/ads/AdsFixture.h"

namespace qm::testing {
namespace {

std::string entry(const std::string& members) {
    return R"({"Android":[{)" + members + "}]}";
}

TEST_F(AdsShopTest, GoodDocumentOverridesTheSwitchesAndTheNewIdentifierServesFromTheNextLoad) {
    AdServer server({{kNewInter, "interstitial"}, {kRewarded, "rewarded"}, {kBanner, "banner"}});
    server.setConfig({200, R"({"iOS":[{"Disable_Ads":"yes"}],"Android":[{"AppLovinInterstitialId":")" +
                               kNewInter + R"(","AppLovinRVId":")" + kRewarded + R"(","AppLovinBannerId":")" +
                               kBanner +
                               R"(","ad_miss_count":"3","Ads_Percentage":"50","Disable_Inhouse_Ads":"YES",)"
                               R"("Disable_Ads":"no","Theme":{"colour":"red"}}]})"});
    // The key is outside input for the logs too: it must never appear in any line.
    const std::string key(86, 'k');
    Settings::set("ApplovinSdkKey", "Key" + key);
    LogCapture log;
    playWithAds(server);
    ASSERT_TRUE(playUntil([] { return AdsProvider::Is_JsonLoaded; }));

    EXPECT_EQ(AddIds::AppLovinInterstitialId, kNewInter);
    EXPECT_EQ(AddIds::AppLovinRVId, kRewarded);
    EXPECT_EQ(AddIds::AdsMissCount, 3);
    EXPECT_EQ(adds().Ads, Adds::AdsPercentage::P50);
    EXPECT_EQ(adds().DisableInhouse, Adds::Status::Yes);
    EXPECT_EQ(adds().DisableAds, Adds::Status::No) << "the iOS entries are not read";
    EXPECT_FALSE(AdsProvider::IdsMatched);
    EXPECT_TRUE(log.contains("Not Contain " + kNewInter));
    EXPECT_TRUE(log.contains("Matched False"));

    ASSERT_TRUE(adsReady()) << "the SDK loads under the document's identifier";
    EXPECT_FALSE(sdk().isInterstitialReady(kInter)) << "nothing is asked for under the old one";
    EXPECT_TRUE(interstitialAfterRequest());
    EXPECT_FALSE(sdk().isInterstitialReady(kNewInter)) << "the new unit's ad was the one shown";
    for (const LogLine& l : log.lines()) EXPECT_EQ(l.message.find(key), std::string::npos) << l.message;
}

struct BadAnswer {
    const char* name;
    AdServer::Config config;
    bool refused = false;  // the address points at a closed port
};

class BadAnswerTest : public AdsShopTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswerTest, KeepsTheBuiltInValuesAndTheAdsPlayOn) {
    AdServer server(allUnits());
    server.setConfig(GetParam().config);
    AdsProvider::DefaultRequestOptions.totalTimeoutMs = 600;  // the slow answer outlasts it
    LogCapture log;
    if (GetParam().refused) {
        Settings::set("AdServerUrl", server.url(""));
        Settings::set("JsonLink", "http://127.0.0.1:" + std::to_string(closedPort()) + "/config.json");
        AddIds::Reload();
        play();
    } else {
        playWithAds(server);
    }
    ASSERT_TRUE(playUntil([] { return AdsProvider::Is_JsonLoaded; }));
    EXPECT_TRUE(log.contains("Ad configuration")) << "one line says why";
    EXPECT_EQ(AddIds::AppLovinInterstitialId, kInter);
    EXPECT_EQ(AddIds::AppLovinRVId, kRewarded);
    EXPECT_EQ(AddIds::AppLovinBannerId, kBanner);
    EXPECT_EQ(adds().DisableAds, Adds::Status::No);
    EXPECT_EQ(adds().Ads, Adds::AdsPercentage::P100);
    EXPECT_EQ(adds().DisableInhouse, Adds::Status::No);

    ASSERT_TRUE(adsReady());
    EXPECT_TRUE(interstitialAfterRequest()) << "the built-in units serve";
    EXPECT_TRUE(watchToTheEndAndClose());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1) << "the game runs on";
}

// Every bad answer carries switches that would turn ads off if anything were taken from it.
const std::string kWouldDisable = R"("Disable_Ads":"yes","Ads_Percentage":"50","Disable_Inhouse_Ads":"yes")";

INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(
        BadAnswer{"MalformedJson", {200, R"({"Android":[{"Disable_Ads":"yes")"}},
        BadAnswer{"ShareOfWrongType", {200, entry(R"("Disable_Ads":"yes","Ads_Percentage":true)")}},
        BadAnswer{"ShareNotAnEnumeration", {200, entry(R"("Disable_Ads":"yes","Ads_Percentage":"75")")}},
        BadAnswer{"IdentifierNotSixteenHexDigits",
                  {200, entry(R"("AppLovinInterstitialId":"0123456789abcdeg",)" + kWouldDisable)}},
        BadAnswer{"IdentifierOfWrongType",
                  {200, entry(R"("AppLovinRVId":["0123456789abcdef"],)" + kWouldDisable)}},
        BadAnswer{"AndroidNotAnArray", {200, R"({"Android":{)" + kWouldDisable + "}}"}},
        BadAnswer{"EntryNotAnObject", {200, R"({"Android":[{)" + kWouldDisable + R"(},"yes"]})"}},
        BadAnswer{"NumberOutOfRange", {200, entry(R"("ad_miss_count":1e999,)" + kWouldDisable)}},
        BadAnswer{"DocumentNotAnObject", {200, R"([{"Disable_Ads":"yes"}])"}},
        BadAnswer{"NotFound", {404, entry(kWouldDisable)}}, BadAnswer{"RefusedConnection", {}, true},
        BadAnswer{"SlowBody", {200, entry(kWouldDisable), 1500}},
        BadAnswer{"HugeBody",
                  {200, R"({"pad":")" + std::string(70 * 1024, 'x') + R"(","Android":[{)" + kWouldDisable +
                            "}]}"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch is on only for the text "yes" in any letter case: an enumeration index such as 0, a
// boolean or any other value of any type reads as no, and the rest of the entry still applies.
TEST_F(AdsShopTest, SwitchesReadYesOnlyForTheTextYes) {
    const struct {
        const char* value;
        Adds::Status status;
    } cases[] = {{"0", Adds::Status::No},       {"1", Adds::Status::No},      {"true", Adds::Status::No},
                 {R"("0")", Adds::Status::No},  {R"(["yes"])", Adds::Status::No}, {R"({"v":"yes"})", Adds::Status::No},
                 {R"("no")", Adds::Status::No}, {R"("yEs")", Adds::Status::Yes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        AdServer server(allUnits());
        server.setConfig({200,
                          entry(std::string(R"("Ads_Percentage":"50","Disable_Inhouse_Ads":)") + c.value +
                                R"(,"Disable_Ads":)" + c.value),
                          0, true});
        playWithAds(server);
        server.release();
        ASSERT_TRUE(playUntil([] { return AdsProvider::Is_JsonLoaded; }));
        EXPECT_EQ(adds().DisableAds, c.status);
        EXPECT_EQ(adds().DisableInhouse, c.status);
        EXPECT_EQ(adds().Ads, Adds::AdsPercentage::P50) << "the entry was taken";
        if (c.status == Adds::Status::No) {
            ASSERT_TRUE(adsReady());
            EXPECT_TRUE(interstitialAfterRequest()) << "ads stay on";
        }
        player.reset();
        engine.reset();
        AddsCalling::ResetRun();  // a new run: its first interstitial request goes through
        AdsProvider::ResetRun();
    }
}

// Documents without switches for this platform change nothing; an entry without them turns ads
// on and every interstitial through, whatever the scene had.
TEST_F(AdsShopTest, DocumentsWithoutEntriesLeaveTheSceneSwitchesAnEmptyEntryResetsThem) {
    const struct {
        std::string body;
        bool reset;
    } cases[] = {{R"({"Android":[]})", false}, {R"({"Version":2})", false}, {R"({"Android":[{}]})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        AdServer server(allUnits());
        server.setConfig({200, c.body, 0, true});
        playWithAds(server);
        adds().DisableAds = Adds::Status::Yes;  // as a scene may ship them
        adds().Ads = Adds::AdsPercentage::P50;
        server.release();
        ASSERT_TRUE(playUntil([] { return AdsProvider::Is_JsonLoaded; }));
        EXPECT_EQ(adds().DisableAds, c.reset ? Adds::Status::No : Adds::Status::Yes);
        EXPECT_EQ(adds().Ads, c.reset ? Adds::AdsPercentage::P100 : Adds::AdsPercentage::P50);
        EXPECT_EQ(AddIds::AppLovinInterstitialId, kInter);
        player.reset();
        engine.reset();
        AdsProvider::ResetRun();
    }
}

// A late document that switches ads off takes the banner down at once; from then on only
// rewarded videos play, and the app-open flag is never raised.
TEST_F(AdsShopTest, LateDisableAdsHidesTheBannerAndBlocksEverythingButRewarded) {
    AdServer server(allUnits());
    server.setConfig({200, entry(R"("Disable_Ads":"YES")"), 0, true});
    playWithAds(server);
    ASSERT_TRUE(playUntil([&] { return sdk().bannerVisible(kBanner); })) << "the banner is asked for 7 s in";
    EXPECT_TRUE(player->isShown("AdBanner"));
    server.release();
    ASSERT_TRUE(playUntil([] { return AdsProvider::Is_JsonLoaded; }));
    player->frames(2);
    EXPECT_EQ(adds().DisableAds, Adds::Status::Yes);
    EXPECT_FALSE(sdk().bannerExists(kBanner));
    EXPECT_FALSE(player->isShown("AdBanner"));

    ASSERT_TRUE(adsReady());
    EXPECT_FALSE(interstitialAfterRequest());
    EXPECT_EQ(Prefs::getInt("Show_Ads"), 0);
    AddsCalling::Instance()->ShowBanner();
    player->wait(1);
    EXPECT_FALSE(sdk().bannerExists(kBanner));
    gm().ShowRewardedAds();
    player->frames(2);
    EXPECT_TRUE(fullScreenAd()) << "rewarded videos are not affected";
}

}  // namespace
}  // namespace qm::testing
