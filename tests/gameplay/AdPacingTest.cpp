// The game manager's ad and analytics wrappers: missing services never break play, the
// ad-loading panel waits in game time, and ad moments open a 30 s window.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/TWAnalytics.h"
#include "game/gameplay/GameManager.h"
#include "tests/support/Frame.h"
#include "tests/support/RecordingAnalytics.h"

namespace {
using namespace qm;

// Runs a real GameManager in a one-scene engine and checks how it deals with ads, analytics and
// time. PacingScene builds that scene with recording services, with throwing ones or with none,
// then steps frames by hand, so long waits take no real waiting. The tests call the manager's
// methods and read the outcome from the recorders, the captured log, the panel or the manager's
// flags. Where log lines are counted, the LogCapture has to exist before the scene, because the
// scene's start already writes one.
class RecordingAds : public AddsCalling {
public:
    int interstitials = 0, rewarded = 0, rewardCallbacks = 0;
    void ShowAds() override { ++interstitials; }
    void ShowRewardedAds(std::function<void()> reward) override {
        ++rewarded;
        // An empty std::function converts to false and adds 0, so only requests that carry a
        // callback are counted.
        rewardCallbacks += bool(reward);
    }
};
// Services that fail on every request, as a broken SDK would.
class ThrowingAds : public AddsCalling {
public:
    void ShowAds() override { throw std::runtime_error("interstitial failed"); }
    // An int is not a std::exception, so a handler for that type alone would let this one through.
    void ShowRewardedAds(std::function<void()>) override { throw 42; }
};
class ThrowingAnalytics : public TWAnalytics {
public:
    void LogScreen(const std::string&) override { throw std::runtime_error("analytics down"); }
};

enum class Services { None, Recording, Throwing };

struct PacingScene {
    Engine engine;
    GameManager* gm = nullptr;
    GameObject* panel = nullptr;
    // Here true means recording services and false means none; Throwing has to be asked for by
    // name. A scoped enum does not convert to bool, so the two constructors can't be mixed up.
    explicit PacingScene(bool withServices, std::optional<Adds::Status> gambling = std::nullopt)
        : PacingScene(withServices ? Services::Recording : Services::None, gambling) {}
    explicit PacingScene(Services services, std::optional<Adds::Status> gambling = std::nullopt) {
        // The two parameters are copied into the builder so that it never refers to them after the
        // constructor returns; gm and panel are members, reached through this.
        engine.registerScene("Pacing", [&, services, gambling](Scene& s) {
            Engine::ConstructionScope scope(s.engine());
            // Without a value there is no Adds object in the scene at all, a different case from
            // one set to No.
            if (gambling) s.createObject("AdSettings").addComponent<Adds>().GamblingStatus = *gambling;
            panel = &s.createObject("AdIsLoading");
            panel->setActive(false);
            gm = &s.createObject("GameManager").addComponent<GameManager>();
            gm->adIsLoadingPanel = panel;
            if (services == Services::Recording) {
                s.createObject("Ads").addComponent<RecordingAds>();
                s.createObject("Analytics").addComponent<RecordingAnalytics>();
            } else if (services == Services::Throwing) {
                s.createObject("Ads").addComponent<ThrowingAds>();
                s.createObject("Analytics").addComponent<ThrowingAnalytics>();
            }
        });
        engine.boot("Pacing");
    }
    void seconds(float s) {
        // Adding 0.5 before the cut to int rounds to the nearest frame count: a quotient of 5.9999
        // gives 6 steps, not 5.
        for (int i = 0, n = int(s / kFrame + 0.5f); i < n; ++i) engine.step(kFrame);
    }
};

TEST(AdPacing, MissingServicesLeaveOnlyConsoleLines) {
    LogCapture log;
    PacingScene f(false);
    f.seconds(0.1f);
    EXPECT_EQ(log.count("No Analytics"), 1) << "the scene start reports \"In Gameplay\"";
    f.gm->ShowRewardedAds();
    EXPECT_EQ(log.count("No Ads"), 1);
    f.gm->ShowAds();
    EXPECT_TRUE(f.panel->activeSelf());
    // The ad is requested only after the panel's wait of about 3 s, so the second "No Ads" line
    // needs these frames.
    f.seconds(3.1f);
    EXPECT_FALSE(f.panel->activeSelf()) << "the panel hides even when no ad could be asked for";
    EXPECT_EQ(log.count("No Ads"), 2);
}

TEST(AdPacing, FailingServicesLeaveOnlyConsoleLinesAndTheSceneRunsOn) {
    LogCapture log;
    PacingScene f(Services::Throwing);
    f.seconds(0.1f);
    EXPECT_EQ(log.count("No Analytics"), 1) << "the scene start's report failed";
    f.gm->ShowRewardedAds();
    EXPECT_EQ(log.count("No Ads"), 1) << "any error, not only std::exception";
    f.gm->GoogleAnalytic("TrashBin");
    EXPECT_EQ(log.count("No Analytics"), 2);
    f.gm->ShowAds();
    f.seconds(3.1f);
    EXPECT_EQ(log.count("No Ads"), 2);
    EXPECT_FALSE(f.panel->activeSelf()) << "the loading routine went on past the failed request";
    f.gm->WaitForCounterAd();
    f.seconds(30.1f);
    EXPECT_FALSE(f.gm->is_AD_Shown_Recently) << "the manager's routines still run";
}

TEST(AdPacing, RewardedRequestReachesTheFacadeWithoutACallback) {
    PacingScene f(true);
    // The cast gives null if some other facade holds the slot, and the assertion then ends the
    // test before ads is used.
    auto* ads = dynamic_cast<RecordingAds*>(AddsCalling::Instance());
    ASSERT_NE(ads, nullptr);
    f.gm->ShowRewardedAds();
    f.gm->ShowRewardedAds();
    EXPECT_EQ(ads->rewarded, 2);
    EXPECT_EQ(ads->rewardCallbacks, 0) << "callers grant their reward themselves";
    EXPECT_EQ(ads->interstitials, 0);
}

TEST(AdPacing, LoadingPanelWaitsInGameTimeThenAsksOnce) {
    PacingScene f(true);
    auto* ads = dynamic_cast<RecordingAds*>(AddsCalling::Instance());
    ASSERT_NE(ads, nullptr);
    f.gm->ShowAds();
    f.engine.time().timeScale = 0;  // paused: the panel stays
    // Ten seconds of frames at scale 0 add no game time, so the whole wait is still ahead when the
    // scale returns to 1.
    f.seconds(10);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_EQ(ads->interstitials, 0);
    f.engine.time().timeScale = 1;
    f.seconds(2.9f);
    EXPECT_EQ(ads->interstitials, 0);
    // This brings game time to 3.1 s; the request must fall between 2.9 and 3.1.
    f.seconds(0.2f);
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_FALSE(f.panel->activeSelf());
}

TEST(AdPacing, SceneStartReportsGameplayScreen) {
    PacingScene f(true);
    f.seconds(0.1f);
    auto* a = dynamic_cast<RecordingAnalytics*>(TWAnalytics::Instance());
    ASSERT_NE(a, nullptr);
    // Comparing the whole list also catches a second report or an extra screen.
    EXPECT_EQ(a->screens, (std::vector<std::string>{"In Gameplay"}));
}

TEST(AdPacing, CardPlayFollowsTheAdSettingsSwitchForTheScene) {
    const struct {
        std::optional<Adds::Status> setting;
        bool canShowGambling;
    } cases[] = {{std::nullopt, false}, {Adds::Status::Yes, true}, {Adds::Status::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? int(*c.setting) : -1);
        PacingScene f(false, c.setting);
        f.seconds(0.1f);
        EXPECT_EQ(f.gm->canShowGambling, c.canShowGambling);
        // Instance() is null in the case without settings. In the No case this flips the switch
        // after the start, which must not turn card play on.
        if (Adds* adds = Adds::Instance()) adds->GamblingStatus = Adds::Status::Yes;
        f.seconds(1);
        EXPECT_EQ(f.gm->canShowGambling, c.canShowGambling) << "read once, at the start";
    }
}

TEST(AdPacing, SecondAdMomentRestartsTheThirtySecondWindow) {
    PacingScene f(false);
    f.gm->WaitForCounterAd();
    f.seconds(20);
    EXPECT_TRUE(f.gm->is_AD_Shown_Recently);
    f.gm->WaitForCounterAd();
    f.seconds(29.5f);  // 49.5 s after the first call
    EXPECT_TRUE(f.gm->is_AD_Shown_Recently) << "the first window must not close the second";
    f.seconds(1);
    EXPECT_FALSE(f.gm->is_AD_Shown_Recently);
}

}  // namespace
