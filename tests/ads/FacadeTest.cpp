// The facade's decisions played through the shop with a filling local ad server: the
// every-other share, the stored reward (early close grants nothing, the end grants once), the
// game frozen under a full-screen ad, the fast-delivery and add-cash rewards on the real rewarded
// path, and app-open ads when the window comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/device/AppFocus.h"
#include "game/ads/PauseOnShow.h"
#include "game/upkeep/CountdownTimer.h"
#include "tests/ads/AdsFixture.h"

namespace qm::testing {
namespace {

TEST_F(AdsShopTest, EveryOtherInterstitialGoesThroughUnderP50) {
    AdServer server(allUnits());
    server.setConfig({200, R"({"Android":[{"Ads_Percentage":"50"}]})"});
    playWithAds(server);
    std::vector<bool> shown;
    for (int request = 0; request < 4; ++request) {
        ASSERT_TRUE(adsReady());
        shown.push_back(interstitialAfterRequest());
        if (shown.back()) {
            ASSERT_TRUE(watchToTheEndAndClose());
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Prefs::getInt("Show_Ads"), 1);
}

TEST_F(AdsShopTest, RewardedClosedEarlyGrantsNothingWatchedToTheEndGrantsOnce) {
    AdServer server(allUnits(), 3);
    playWithAds(server, false);
    ASSERT_TRUE(adsReady());
    int first = 0, second = 0;
    AddsCalling& facade = *AddsCalling::Instance();
    facade.ShowRewardedAds([&] { ++first; });
    ASSERT_TRUE(fullScreenAd());
    player->wait(1.5f);  // frozen game: frames pass in real time
    EXPECT_FALSE(player->isShown("AdClose")) << "the countdown is still running";
    sdk().closeFullScreenAd();  // the player leaves early (back key)
    player->frames(3);
    EXPECT_EQ(first, 0);

    ASSERT_TRUE(adsReady()) << "closing reloads";
    facade.ShowRewardedAds([&] { ++second; });  // replaces the stored callback
    ASSERT_TRUE(watchToTheEndAndClose());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(adsReady());
    facade.ShowRewardedAds(nullptr);
    ASSERT_TRUE(watchToTheEndAndClose());
    EXPECT_EQ(second, 1) << "a callback runs at most once";
}

// A reward waits, stored by a rewarded ad the player left early; an interstitial watched to the
// end does not grant it (only a rewarded ad does), and the next rewarded ad watched through does.
TEST_F(AdsShopTest, AnInterstitialWatchedToTheEndGrantsNoReward) {
    AdServer server(allUnits(), 3);
    server.setConfig({200, R"({"Android":[{"Ads_Percentage":"100"}]})"});
    playWithAds(server);
    ASSERT_TRUE(adsReady());
    int granted = 0;
    AddsCalling::Instance()->ShowRewardedAds([&] { ++granted; });
    ASSERT_TRUE(fullScreenAd());
    sdk().closeFullScreenAd();
    player->frames(3);
    ASSERT_TRUE(adsReady());
    const float cash = data().Cash;

    ASSERT_TRUE(interstitialAfterRequest());
    ASSERT_TRUE(watchToTheEndAndClose());
    player->frames(3);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(data().Cash, cash);

    ASSERT_TRUE(adsReady());
    AddsCalling::Instance()->ShowRewardedAds(nullptr);  // keeps the stored reward
    ASSERT_TRUE(watchToTheEndAndClose());
    EXPECT_EQ(granted, 1);
}

// Fast delivery during a countdown: the rewarded video freezes the shop (the countdown text,
// the sound); once it is watched and closed the delivery lands at the next tick.
TEST_F(AdsShopTest, FastDeliveryPlaysARewardedVideoThatFreezesTheShopUntilClosed) {
    AdServer server(allUnits(), 3);
    seedCatalogue(300);
    playWithAds(server, false);
    ASSERT_TRUE(adsReady());
    int deliveries = 0;
    CountdownTimer::Instance()->timerCompletedAction.addListener([&] { ++deliveries; });
    ASSERT_TRUE(player->useComputer());
    ASSERT_TRUE(player->press("CardsTabBtn"));
    ASSERT_TRUE(player->pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(player->pressRowButton("CARD_PACK_1", "Buy"));
    ASSERT_TRUE(player->press("StoreCloseBtn"));
    player->wait(2.4f);
    ASSERT_TRUE(player->press("FastDeliveryBtn"));
    ASSERT_TRUE(fullScreenAd()) << "the rewarded video is on screen";
    EXPECT_TRUE(player->isShown("AdCreative"));
    const std::string frozen = text("StatusText");
    EXPECT_FLOAT_EQ(engine->time().timeScale, PauseOnShow::kPausedTimeScale);
    EXPECT_TRUE(engine->service<AudioSystem>().paused());
    player->frames(150);  // 2.5 s of real time under the ad
    EXPECT_EQ(text("StatusText"), frozen);
    EXPECT_EQ(deliveries, 0);

    ASSERT_TRUE(watchToTheEndAndClose());
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1);
    EXPECT_FALSE(engine->service<AudioSystem>().paused());
    player->wait(1.1f + CountdownTimer::kSlideOutDelay);
    EXPECT_EQ(text("StatusText"), "Product Arrived");
    EXPECT_EQ(deliveries, 1);
}

TEST_F(AdsShopTest, AddCashGrantsTheCartAndPlaysARewardedVideo) {
    AdServer server(allUnits());
    seedCatalogue(10);
    playWithAds(server, false);
    ASSERT_TRUE(adsReady());
    ASSERT_TRUE(player->useComputer());
    ASSERT_TRUE(player->press("CardsTabBtn"));
    ASSERT_TRUE(player->pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(player->pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(player->pressRowButton("CARD_PACK_1", "Buy"));
    ASSERT_TRUE(player->isShown("CashWarningPanel"));
    ASSERT_TRUE(player->press("AddCashBtn"));
    EXPECT_TRUE(fullScreenAd());
    EXPECT_EQ(text("StoreCashText"), "$40.00") << "granted before the video, whatever its outcome";
    ASSERT_TRUE(watchToTheEndAndClose());
    EXPECT_FLOAT_EQ(save.file->Cash, 40) << "the video grants nothing more";
    ASSERT_TRUE(player->pressRowButton("CARD_PACK_1", "Buy"));
    EXPECT_EQ(text("StoreCashText"), "$10.00");
}

// App-open ads: none before the first interstitial request ever, none on the resume that
// follows closing an ad (the gate reopens 1 s of game time after it), then one 0.25 s after a
// resume.
TEST_F(AdsShopTest, AppOpenAdShowsOnAResumeOnceTheGateIsOpen) {
    AdServer server(allUnits());
    playWithAds(server, false);
    ASSERT_TRUE(adsReady());
    AppFocus& focus = engine->service<AppFocus>();
    auto leaveAndReturn = [&] {
        focus.setPaused(true);
        player->frames(30);
        focus.setPaused(false);
    };
    leaveAndReturn();
    player->wait(1);
    EXPECT_FALSE(fullScreenAd()) << "\"Show_Ads\" is still 0";

    ASSERT_TRUE(interstitialAfterRequest());
    ASSERT_TRUE(watchToTheEndAndClose());
    leaveAndReturn();
    player->wait(1);
    EXPECT_FALSE(fullScreenAd()) << "the reload after the close has not ended yet";

    ASSERT_TRUE(adsReady());
    leaveAndReturn();
    player->frames(12);  // 0.2 s
    EXPECT_FALSE(fullScreenAd());
    player->frames(6);
    EXPECT_TRUE(fullScreenAd());
}

}  // namespace
}  // namespace qm::testing
