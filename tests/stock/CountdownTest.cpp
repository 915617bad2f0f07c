// The delivery countdown after an order of card products, played through the store: closing the
// store starts it, the panel slides in, the clock ticks 15 to 26 s (or ends at the next tick
// after fast delivery), the store stays closed meanwhile, and the delivery event fires once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Random.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/TWAnalytics.h"
#include "game/gameplay/MusicManager.h"
#include "game/upkeep/CountdownTimer.h"
#include "tests/support/RecordingAnalytics.h"

namespace qm::testing {
namespace {

class RecordingAds : public AddsCalling {
public:
    int rewarded = 0;
    void ShowRewardedAds(std::function<void()>) override { ++rewarded; }
};

class CountdownTest : public StoreTest {
protected:
    // Plays a new game up to an order of one box of packs, the store still open.
    ScriptedPlayer& orderOneBox(bool tutorialDone = true) {
        seedCatalogue(300);
        auto& p = play(tutorialDone);
        ct = CountdownTimer::Instance();
        ct->timerCompletedAction.addListener([this] { ++deliveries; });
        EXPECT_TRUE(p.useComputer());
        EXPECT_TRUE(p.press("CardsTabBtn"));
        EXPECT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
        EXPECT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
        return p;
    }
    std::string status() { return text("StatusText"); }
    float panelX() { return engine->find("TimerPanel")->transform().localPosition.x; }
    bool ticking() { return !MusicManager::Instance()->clockAudioSource->mute; }
    // Waits frame by frame until the label reads `s`; the game seconds it took, or -1.
    float waitForStatus(ScriptedPlayer& p, const std::string& s, float limit) {
        for (float t = 0; t <= limit; t += ScriptedPlayer::kFrame) {
            if (status() == s) return t;
            p.frames(1);
        }
        return -1;
    }

    CountdownTimer* ct = nullptr;
    int deliveries = 0;
};

class CountdownSeedTest : public CountdownTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountdownSeedTest, ClosingTheStoreStartsA15To26SecondCountdownThatDeliversOnce) {
    Random::seed(GetParam());
    auto& p = orderOneBox();
    EXPECT_FALSE(ct->isTimerStarted) << "the countdown waits for the store to close";
    const float out = panelX();
    EXPECT_EQ(out, ct->OutValue);
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    ASSERT_TRUE(ct->isTimerStarted);
    EXPECT_TRUE(ticking());
    const std::string prefix = "Time Remaining:";
    ASSERT_EQ(status().rfind(prefix, 0), 0u) << status();
    const int first = std::stoi(status().substr(prefix.size()));
    EXPECT_GE(first, 15);
    EXPECT_LE(first, 26);

    // One second per reading, counting down to 0 or 1 (the start is a real number).
    const float second = waitForStatus(p, prefix + std::to_string(first - 1), 1.1f);
    EXPECT_NEAR(second, 1.0f, 0.05f);
    ASSERT_GT(1.0f, CountdownTimer::kSlideInDelay + CountdownTimer::kSlideInSeconds);
    EXPECT_NEAR(panelX(), ct->InValue, 0.01f) << "slid in";
    ct->StartCountDown();  // a second start while one runs is ignored

    const float arrived = waitForStatus(p, "Product Arrived", 30);
    ASSERT_GT(arrived, 0);
    // Whole seconds until the count passes 0 (the first reading rounds the real start), then
    // the last reading stays up for the slide-out delay.
    const float ticks = second + arrived - CountdownTimer::kSlideOutDelay;
    EXPECT_TRUE(std::abs(ticks - float(first)) < 0.05f || std::abs(ticks - float(first + 1)) < 0.05f)
        << "ticked " << ticks << " s from a reading of " << first;
    EXPECT_EQ(deliveries, 1);
    EXPECT_FALSE(ct->isTimerStarted || ct->isPurchased);
    EXPECT_FALSE(ticking());
    p.wait(CountdownTimer::kSlideOutSeconds + 0.05f);
    EXPECT_NEAR(panelX(), out, 0.01f);
    EXPECT_TRUE(ct->videoBtn->interactable);
    p.wait(30);
    EXPECT_EQ(deliveries, 1) << "one order, one delivery";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CountdownSeedTest, ::testing::Values(1, 7, 2024));

TEST_F(CountdownTest, FastDeliveryEndsAtTheNextTickShowingZeroAndAsksForAVideo) {
    auto& p = orderOneBox();
    GameObject& services = engine->activeScene()->createObject("AdServices");
    auto& ads = services.addComponent<RecordingAds>();
    InstanceSlot<AddsCalling>::set(&ads);  // stands in for the scene's facade
    auto& analytics = services.addComponent<RecordingAnalytics>();
    InstanceSlot<TWAnalytics>::set(&analytics);
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_TRUE(p.isShown("VideoIcon")) << "after the tutorial the button plays a video";
    ASSERT_GE(waitForStatus(p, "Time Remaining:12", 20), 0);
    p.wait(0.4f);  // mid-second
    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    EXPECT_FALSE(ct->videoBtn->interactable);
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_EQ(analytics.screens.back(), "FastDeliveryReward");

    const float zero = waitForStatus(p, "Time Remaining:0", 1.0f);
    EXPECT_GE(zero, 0) << "at most a second later";
    EXPECT_LT(zero, 0.7f);
    EXPECT_EQ(deliveries, 0) << "the zero stays up a moment";
    EXPECT_GE(waitForStatus(p, "Product Arrived", CountdownTimer::kSlideOutDelay + 0.05f), 0);
    EXPECT_EQ(deliveries, 1);
    p.wait(CountdownTimer::kSlideOutSeconds + 0.05f);
    EXPECT_TRUE(ct->videoBtn->interactable) << "usable again once the panel is out";
}

TEST_F(CountdownTest, DuringTheTutorialFastDeliveryNeedsNoVideo) {
    auto& p = orderOneBox(false);
    auto& ads = engine->activeScene()->createObject("AdServices").addComponent<RecordingAds>();
    InstanceSlot<AddsCalling>::set(&ads);  // stands in for the scene's facade
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_FALSE(p.isShown("VideoIcon"));
    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    p.wait(1.0f + CountdownTimer::kSlideOutDelay + 0.05f);
    EXPECT_EQ(status(), "Product Arrived");
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(ads.rewarded, 0);
}

TEST_F(CountdownTest, TheStoreStaysClosedWhileADeliveryCountsDown) {
    auto& p = orderOneBox();
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    ASSERT_TRUE(p.useComputer());
    EXPECT_FALSE(p.isShown("Store_Panel"));
    EXPECT_TRUE(p.isShown("TimerPrompt"));
    ASSERT_TRUE(p.press("TimerPromptOkBtn"));
    ASSERT_TRUE(p.press("StoreBtn"));
    EXPECT_FALSE(p.isShown("Store_Panel")) << "the HUD store button is refused too";
    EXPECT_TRUE(p.isShown("TimerPrompt"));

    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    p.wait(1.0f + CountdownTimer::kSlideOutDelay + 0.05f);
    EXPECT_FALSE(p.isShown("TimerPrompt")) << "the prompt goes with the countdown";
    ASSERT_TRUE(p.useComputer());
    EXPECT_TRUE(p.isShown("Store_Panel"));
}

TEST_F(CountdownTest, ClosingTheStoreWithoutACardOrderStartsNothing) {
    seedCatalogue(300);
    auto& p = play();
    ct = CountdownTimer::Instance();
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("FurnitureTabBtn"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Buy"));
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    p.wait(1);
    EXPECT_FALSE(ct->isTimerStarted);
    EXPECT_EQ(panelX(), ct->OutValue);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(status(), "");
}

}  // namespace
}  // namespace qm::testing
