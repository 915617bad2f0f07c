// The shop's activities and cut-scenes as a player meets them: the level chosen in the level
// selection decides the activity, its cut-scene plays under a faded-in volume with the touch
// controls hidden, shows its running time, and the skip button ends it at once.
#include <gtest/gtest.h>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/TWAnalytics.h"
#include "game/data/PrefKeys.h"
#include "game/flow/Activities.h"
#include "game/services/PopupView.h"
#include "game/story/TutorialHandler.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/RecordingAnalytics.h"

namespace qm {
namespace {

const char* const kActivities[] = {"OpeningDay", "CardNight", "RushHour"};

// Stand-ins for the ad facade and analytics: what the skip asks of them.
class RecordingAds : public AddsCalling {
public:
    int rewarded = 0;
    void ShowRewardedAds(std::function<void()>) override { ++rewarded; }
};

class Activities : public SceneFlow {
protected:
    void enterShop(int level, bool tutorialDone = true) {
        Prefs::setInt("Language", 1);
        Prefs::setInt(PrefKeys::TutorialDone, tutorialDone ? 1 : 0);
        Prefs::setInt("Activity", level);
        boot(kGameplaySceneName);
    }
    bool active(const std::string& name) const {
        GameObject* o = engine->find(name);
        return o && o->activeInHierarchy();
    }
    PlayableDirector* director(const std::string& activity) const {
        GameObject* o = engine->find(activity + "_Cutscene");
        return o ? o->getComponent<PlayableDirector>() : nullptr;
    }
    float volumeWeight() const {
        return engine->find("TimelineVolume")->getComponent<PostProcessVolume>()->weight;
    }
    float controlsAlpha() const { return engine->find("Controls")->getComponent<ui::CanvasGroup>()->alpha; }
};

TEST_F(Activities, TheStoredLevelSwitchesOnItsActivityOnly) {
    for (int level : {0, 1, 2, 7}) {
        enterShop(level);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(active(std::string("Activity_") + kActivities[i]), i == level) << "level " << level;
        ActivityManager* m = ActivityManager::Instance();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(bool(m->currentActivity), level < 3);
        player.reset();
        engine.reset();
    }
}

TEST_F(Activities, TheCutscenePlaysFromTheStartPointUnderTheVolumeAndShowsItsTime) {
    Prefs::setInt(PrefKeys::FirstNight, 1);  // the evening's conversation told: the controls come back
    enterShop(1);
    player->wait(0.4f);
    EXPECT_FALSE(active("CardNight_CutsceneFrame"));  // the start events wait half a second
    player->wait(0.2f);
    ASSERT_TRUE(active("CardNight_CutsceneFrame"));
    EXPECT_TRUE(active("CardNight_CutsceneCameras"));
    EXPECT_TRUE(active("TimelineSkipBtn"));
    EXPECT_TRUE(active("TimelineDurationPanel"));
    EXPECT_TRUE(TimelineManager::Instance()->IsTimelinePlaying);
    // The player stands at the activity's start point; the shot camera wins over the player's.
    glm::vec3 p = engine->find("Player")->transform().position();
    EXPECT_NEAR(p.x, -2, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    player->wait(1.5f);
    EXPECT_FLOAT_EQ(volumeWeight(), 1);
    EXPECT_FLOAT_EQ(controlsAlpha(), 0);
    EXPECT_EQ(text("TimelineDurationText"), "00:01 / 00:07");
    // Played to its end: everything it showed goes, the volume fades out, the controls return.
    player->wait(6.0f);
    EXPECT_FALSE(active("CardNight_CutsceneFrame"));
    EXPECT_FALSE(active("CardNight_CutsceneCameras"));
    EXPECT_FALSE(active("TimelineSkipBtn"));
    EXPECT_FALSE(active("TimelineDurationPanel"));
    EXPECT_FALSE(TimelineManager::Instance()->IsTimelinePlaying);
    player->wait(1.2f);
    EXPECT_FLOAT_EQ(volumeWeight(), 0);
    EXPECT_FLOAT_EQ(controlsAlpha(), 1);
}

TEST_F(Activities, SkippingEndsTheCutsceneAndFiresItsEndEventsOnce) {
    enterShop(0, false);  // a new game: the tutorial waits behind the cut-scene
    player->wait(1.0f);
    GameObject* frame = engine->find("OpeningDay_CutsceneFrame");
    ASSERT_TRUE(frame && frame->activeSelf());
    int ends = 0;
    frame->getComponent<TimelineEvent>()->timelineEndEvent.addListener([&] { ++ends; });
    GameObject& services = engine->createObject("TestServices");
    auto& ads = services.addComponent<RecordingAds>();
    auto& analytics = services.addComponent<RecordingAnalytics>();
    InstanceSlot<AddsCalling>::set(&ads);
    InstanceSlot<TWAnalytics>::set(&analytics);
    PlayableDirector* d = director("OpeningDay");
    ASSERT_TRUE(ui::click(*player->button("TimelineSkipBtn")));
    EXPECT_NEAR(d->time(), d->duration() - 0.1, 1e-9);  // just before the end: the next frame ends it
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_EQ(std::count(analytics.screens.begin(), analytics.screens.end(), "TimelineSkipVideoAds"), 1);
    player->frames(10);
    EXPECT_EQ(d->state(), PlayableDirector::State::Stopped);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(active("TimelineSkipBtn"));
    EXPECT_FALSE(active("OpeningDay_Caption"));
    player->wait(3.0f);
    EXPECT_EQ(ends, 1);
}

// A new game's opening cut-scene and the tutorial's look-around spotlight never share the screen:
// the first hint comes once the cut-scene has played to its end or been skipped, and only once.
TEST_F(Activities, ANewGamesFirstHintWaitsForTheOpeningCutsceneToEndOrBeSkipped) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played to its end");
        Prefs::setInt(PrefKeys::Intro, 1);  // the opening conversations seen: see below
        enterShop(0, false);
        int begun = 0;
        TutorialHandler::Instance()->tutorialStartEvent.addListener([&] { ++begun; });
        player->wait(1.5f);
        ASSERT_TRUE(active("OpeningDay_CutsceneFrame"));
        ASSERT_TRUE(active("OpeningDay_Caption"));
        if (skip) {
            EXPECT_FALSE(active("TutorialPanel"));
            EXPECT_FALSE(active("LookPadHint"));
            ASSERT_TRUE(player->press("TimelineSkipBtn"));
            player->frames(5);
        } else {
            for (float t = 0; t < 5.0f; t += 0.5f) {
                player->wait(0.5f);
                if (!active("OpeningDay_CutsceneFrame")) break;
                EXPECT_FALSE(active("TutorialPanel")) << "at " << 1.5f + t << " s";
                EXPECT_FALSE(active("LookPadHint")) << "at " << 1.5f + t << " s";
            }
            player->wait(0.5f);
        }
        EXPECT_FALSE(active("OpeningDay_CutsceneFrame"));
        EXPECT_FALSE(active("OpeningDay_Caption"));
        EXPECT_TRUE(active("TutorialPanel"));
        EXPECT_TRUE(active("LookPadHint"));
        EXPECT_EQ(text("TutorialText"), "Welcome to your new shop! Drag on the screen to look around.");
        player->wait(2.0f);
        EXPECT_EQ(begun, 1);
        player.reset();
        engine.reset();
    }
}

TEST(TimelineDuration, WholeMinutesAndSecondsPlayedAndTotal) {
    struct Case {
        double played, total;
        const char* shows;
    };
    const Case cases[] = {
        {61.2, 95.4, "01:01 / 01:35"}, {0, 6, "00:00 / 00:06"}, {59.99, 600, "00:59 / 10:00"}};
    for (const Case& c : cases) EXPECT_EQ(TimelineManager::DurationText(c.played, c.total), c.shows);
}

TEST(LifecycleEvents, CreationActivationDeactivationAndStart) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still switches the lamp off
    Engine engine;
    engine.registerScene("Room", [&](Scene& s) {
        auto& t = s.createObject("Lamp").addComponent<EventTriggers>();
        t.onAwake.bindPersistent([&] { log.push_back("created"); });
        t.onEnableEvent.bindPersistent([&] { log.push_back("on"); });
        t.onDisableEvent.bindPersistent([&] { log.push_back("off"); });
        t.onStart.bindPersistent([&] { log.push_back("start"); });
    });
    engine.boot("Room");
    engine.step(1.0f / 60);
    GameObject* lamp = engine.find("Lamp");
    lamp->setActive(false);
    lamp->setActive(true);
    engine.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "on", "start", "off", "on"}));
}

// The rate-us question never pops up over a cut-scene: it waits for its end (here, its skip).
TEST_F(Activities, TheRateQuestionWaitsForTheCutsceneToEnd) {
    Prefs::setInt("CanShowRate", 1);
    enterShop(0);
    player->wait(PopupView::kRateDelaySeconds + 1);
    PlayableDirector* d = director("OpeningDay");
    ASSERT_TRUE(d->playing());
    EXPECT_FALSE(active("PopupPanel")) << "asked over the cut-scene";
    ASSERT_TRUE(player->press("TimelineSkipBtn"));
    player->wait(1.0f);
    EXPECT_TRUE(active("PopupPanel"));
    EXPECT_EQ(text("PopupTitle"), "Like this game?");
}

// A new game's first start tells the story before the first hint: the shop bought on the pavement,
// then "opening", each line on screen through its speaker's camera, either conversation skippable;
// a later start goes straight to the hint.
TEST_F(Activities, ANewGameOpensWithThePurchaseTalkAndTheOpeningConversationBeforeTheFirstHint) {
    enterShop(0, false);
    player->wait(1.0f);
    ASSERT_TRUE(player->press("TimelineSkipBtn"));
    player->wait(0.5f);
    ASSERT_TRUE(active("ShopDialoguePanel"));
    EXPECT_FALSE(active("TutorialPanel"));
    EXPECT_TRUE(active("Seller"));
    EXPECT_TRUE(active("PlayerDouble"));
    EXPECT_EQ(Camera::main(), engine->find("ShopFocusCam")->getComponent<Camera>());
    EXPECT_EQ(text("ShopDialoguePanelPerson"), "Oskar");
    ASSERT_TRUE(player->press("ShopDialoguePanelNextBtn"));
    EXPECT_EQ(text("ShopDialoguePanelLine"), "I want it. I have the money my grandmother left me.");
    ASSERT_TRUE(player->press("ShopDialoguePanelSkipBtn"));
    EXPECT_EQ(Prefs::getInt(PrefKeys::BuyShop), 1);
    player->wait(0.5f);

    ASSERT_TRUE(active("DialoguePanel"));
    EXPECT_FALSE(active("TutorialPanel"));
    EXPECT_EQ(text("DialoguePanelPerson"), "Mira");
    player->wait(2.0f);  // the line is revealed, then CONTINUE answers
    EXPECT_EQ(text("DialoguePanelLine"), "So this is it. An empty room, a counter and a key.");
    EXPECT_TRUE(active("DialogueMiraCam"));
    ASSERT_TRUE(player->press("DialoguePanelNextBtn"));
    EXPECT_EQ(text("DialoguePanelPerson"), "Oskar");
    EXPECT_TRUE(active("DialogueOskarCam"));
    ASSERT_TRUE(player->press("DialoguePanelSkipBtn"));
    player->wait(1.0f);
    EXPECT_FALSE(active("DialoguePanel"));
    EXPECT_TRUE(active("TutorialPanel"));
    EXPECT_EQ(text("TutorialText"), "Welcome to your new shop! Drag on the screen to look around.");
    EXPECT_EQ(Prefs::getInt(PrefKeys::Intro), 1);

    player.reset();
    engine.reset();
    enterShop(0, false);
    player->wait(1.0f);
    ASSERT_TRUE(player->press("TimelineSkipBtn"));
    player->wait(0.5f);
    EXPECT_FALSE(active("ShopDialoguePanel"));
    EXPECT_FALSE(active("DialoguePanel"));
    EXPECT_TRUE(active("TutorialPanel")) << "told once";
}

// The evening level's first visit brings the "firstNight" conversation after its cut-scene, once.
TEST_F(Activities, TheFirstEveningBringsTheFirstNightConversationOnce) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        enterShop(1);
        player->wait(1.0f);
        ASSERT_TRUE(player->press("TimelineSkipBtn"));
        player->wait(0.5f);
        if (visit == 1) {
            EXPECT_FALSE(active("DialoguePanel")) << "told once";
            break;
        }
        ASSERT_TRUE(active("DialoguePanel"));
        EXPECT_EQ(text("DialoguePanelPerson"), "Oskar");
        player->wait(2.0f);
        EXPECT_EQ(text("DialoguePanelLine"), "Your light was the last one on the street tonight.");
        for (int line = 0; line < 3; ++line) {
            ASSERT_TRUE(player->press("DialoguePanelNextBtn")) << line;
            player->wait(2.0f);
        }
        EXPECT_FALSE(active("DialoguePanel"));
        EXPECT_EQ(Prefs::getInt(PrefKeys::FirstNight), 1);
        player.reset();
        engine.reset();
    }
}

}  // namespace
}  // namespace qm
