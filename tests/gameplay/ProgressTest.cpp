// Store progression and the HUD around it, played in the shop scene.
#include <algorithm>
#include <stdexcept>

#include "ShopFixture.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/TWAnalytics.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/story/TaskManager.h"
#include "tests/support/RecordingAnalytics.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

// Makes sales in the headless shop by calling Check_Progress directly, then compares the live
// save, the copy written to the file, and the texts and panels on screen. A test that needs its
// own starting progress puts it into the save before play() boots the scene, and afterwards moves
// the clock in frames or seconds to meet the timed steps a sale sets off. Saving replaces the live
// data object, so the tests ask data() again instead of keeping a reference. The later tests use
// the same booted scene for fades, prompts, the pause panel and what a start does to the save.
class FailingAnalytics : public TWAnalytics {
public:
    void LogScreen(const std::string&) override { throw std::runtime_error("analytics down"); }
};
class FailingAds : public AddsCalling {
public:
    // Reached about 3 s after the level-up, from a timed step and not from inside the sale, so
    // this exception tests a different path than the analytics one.
    void ShowAds() override { throw std::runtime_error("no fill"); }
};

// Call this before play(), because the scene reads the save as it starts. The defaults are changed
// too, so a rebuild from them would begin at the same progress. The live object is replaced, which
// ends the life of any reference taken from data() earlier.
void startAt(qm::testing::MemorySave& save, Game_Progress progress) {
    save.defaults.game_Progress = progress;
    save.file = save.defaults;
    save.live = std::make_unique<GameData>(*save.file);
}

// The shop starts at 4 of 5 customers on level 1. One sale makes it 5 of 5, so the level becomes 2
// and the target moves on to 10, while the cash goes from 100 to 112.5.
TEST_F(ShopTest, PaymentThatReachesTheTargetRaisesTheStoreLevel) {
    startAt(save, Game_Progress{4, 5, 1});
    auto& p = play();
    auto& analytics = engine->activeScene()->createObject("Analytics").addComponent<RecordingAnalytics>();
    InstanceSlot<TWAnalytics>::set(&analytics);  // stands in for the scene's analytics
    // Counted after the boot, so that saves made while the scene starts cannot satisfy the check
    // below.
    int savesBefore = save.saves;

    Progress_Manager::Instance()->Check_Progress(12.5f);
    EXPECT_EQ(data().game_Progress->customerStart, 5);
    EXPECT_EQ(data().game_Progress->customerEnd, 10);
    EXPECT_EQ(data().game_Progress->storeLevel, 2);
    EXPECT_FLOAT_EQ(data().Cash, 112.5f);
    EXPECT_GT(save.saves, savesBefore);
    EXPECT_EQ(save.file->game_Progress->storeLevel, 2) << "the level is on disk, not only in memory";
    EXPECT_EQ(analytics.screens, (std::vector<std::string>{"LevelUpgraded to 2"}));
    EXPECT_EQ(Texts::Get(Progress_Manager::Instance()->storeLevelText), "STORE LEVEL2");
    EXPECT_TRUE(GameManager::Instance()->is_AD_Shown_Recently);
    EXPECT_TRUE(p.isShown("AdIsLoadingPanel"));
    EXPECT_TRUE(p.isShown("Fader"));

    p.wait(3.1f);
    EXPECT_FALSE(p.isShown("AdIsLoadingPanel")) << "the interstitial is asked for after 3 s";
    EXPECT_TRUE(p.isShown("Fader")) << "the celebration lasts 4.5 s";
    // 3.1 s and 1.5 s make 4.6 s, just past the end of the 4.5 s celebration.
    p.wait(1.5f);
    EXPECT_FALSE(p.isShown("Fader"));

    // This sale makes 6 of 10 customers, so the level has to stay where it is.
    Progress_Manager::Instance()->Check_Progress(1);
    EXPECT_EQ(data().game_Progress->storeLevel, 2) << "the next level needs 5 more customers";
}

// The shown cash as a number ("$112.50" -> 112.5).
float shownCash(const Progress_Manager& pm) {
    std::string s = Texts::Get(pm.coinsText);
    // A text without the dollar sign, or with nothing after it, gives -1. That is far from any
    // expected amount, so the comparison fails with a readable number where stof would throw.
    return s.size() > 1 && s[0] == '$' ? std::stof(s.substr(1)) : -1.0f;
}
float ease(float f) {
    // The clamp lets one expression cover the wait, the motion and the rest. For the flight at 0.3
    // s, (0.3 - 0.5) / 0.25 is -0.8 and becomes 0; at 0.8 s it is 1.2 and becomes 1.
    return evaluateEase(kDefaultEase, std::clamp(f, 0.0f, 1.0f));
}

// The plus-amount text after a sale, frame by frame against its time table: shown at once, grows
// over 0.15 s, flies to the cash display from 0.5 s to 0.75 s, shrinks from 0.85 s and is hidden
// at 1 s; the shown cash counts up from 0.75 s to 1.25 s.
TEST_F(ShopTest, PlusAmountFollowsItsTimeTableAndTheCashCountsUpToTheNewTotal) {
    auto& p = play();
    auto* pm = Progress_Manager::Instance();
    ui::Text& checkoutTotal = engine->activeScene()->createObject("CheckoutTotal").addComponent<ui::Text>();
    checkoutTotal.text = "$12.50";
    pm->checkoutTotalText = &checkoutTotal;
    ui::Text& label = *pm->animatedCashText;
    Transform& flying = label.transform();
    // Copied before the sale, since the label itself is about to move and its current position
    // could not serve as the starting point.
    const glm::vec3 from = pm->animatedTextStartPos;
    const glm::vec3 to = pm->coinsText->transform().position();
    ASSERT_GT(glm::distance(from, to), 100.0f) << "the flight crosses the screen";
    const std::string cashBefore = Texts::Get(pm->coinsText);

    pm->Check_Progress(12.5f);
    EXPECT_EQ(label.text, "+$12.50") << "the plus text repeats the checkout's total";
    // 80 frames at 60 per second reach 1.33 s, a little past the end of the count-up at 1.25 s.
    // Frame 0 is checked without stepping, which proves the label appears within the call itself.
    for (int frame = 0; frame <= 80; ++frame) {
        if (frame > 0) p.frames(1);
        const float t = float(frame) / 60.0f;
        SCOPED_TRACE(::testing::Message() << "frame " << frame << ", " << t << " s");
        // The small margin puts a frame that falls on a boundary on its later side whatever the
        // rounding: frame 60 is exactly 1 s and must already find the label hidden.
        const bool shown = t < 1.0f - 1e-4f;
        ASSERT_EQ(label.gameObject().activeSelf(), shown);
        if (shown && frame > 0) {  // tweens made between frames take their first step with the next
            // Growing and shrinking share one formula. At 0.05 s the scale is ease(1/3); between
            // 0.15 s and 0.85 s the clamp holds it at the end of the growth; at 0.925 s it is 1 -
            // ease(0.5).
            float scale = t < 0.85f ? ease(t / 0.15f) : 1.0f - ease((t - 0.85f) / 0.15f);
            EXPECT_NEAR(flying.localScale.x, scale, 2e-3f);
            glm::vec3 at = from + (to - from) * ease((t - 0.5f) / 0.25f);
            EXPECT_NEAR(glm::distance(flying.position(), at), 0.0f, 0.5f);
        }
        if (t < 0.75f - 1e-4f) {
            EXPECT_EQ(Texts::Get(pm->coinsText), cashBefore) << "the cash waits for the text to land";
        } else if (t < 1.25f - 1e-4f) {
            // Halfway, at 1 s, the text should read 100 + 12.5 * ease(0.5). Rounding to whole
            // cents can shift the shown number by 0.005, which the tolerance of 0.006 just covers.
            EXPECT_NEAR(shownCash(*pm), 100.0f + 12.5f * ease((t - 0.75f) / 0.5f), 0.006f);
            EXPECT_FLOAT_EQ(pm->savedValue, 100.0f) << "remembered only when the count-up ends";
        } else {
            EXPECT_EQ(Texts::Get(pm->coinsText), "$112.50");
            EXPECT_FLOAT_EQ(pm->savedValue, 112.5f);
        }
    }
}

// The level-up panel moves to its shown pose over 0.35 s, is held 4.5 s with the particles and the
// fader, then returns to its hidden pose.
TEST_F(ShopTest, LevelUpPanelMovesInHoldsThenMovesOut) {
    startAt(save, Game_Progress{4, 5, 1});
    auto& p = play();
    auto* pm = Progress_Manager::Instance();
    Transform& panel = pm->progressMainPanel->transform();
    const Transform& in = pm->progressIn->transform();
    const Transform& out = pm->progressOut->transform();
    // The two poses must differ clearly in place and, on the next line, in scale. With equal poses
    // the rows below would pass for a panel that stays still.
    ASSERT_GT(glm::distance(in.position(), out.position()), 100.0f);
    ASSERT_NE(in.localScale.x, out.localScale.x);
    ASSERT_NEAR(glm::distance(panel.position(), out.position()), 0, 0.5f) << "starts hidden";

    pm->Check_Progress(1);
    struct Row {
        float t;        // seconds after the sale
        float towards;  // 0 = the hidden pose, 1 = the shown pose
        // Applies to the particles and the fader together. Both go off at 4.5 s, when the panel is
        // only beginning its way back.
        bool celebrating;
    };
    // The way back begins at 4.5 s, so 4.6 s is 0.1 s into a 0.35 s move, and 4.85 s is its end.
    const Row rows[] = {{0.1f, ease(0.1f / 0.35f), true},      {0.35f, 1, true},  {4.45f, 1, true},
                        {4.6f, 1 - ease(0.1f / 0.35f), false}, {4.85f, 0, false}, {6.0f, 0, false}};
    float clock = 0;
    for (const Row& r : rows) {
        // Waits just the difference to the previous row, so the rows have to stay in rising order
        // of time.
        p.wait(r.t - clock);
        clock = r.t;
        SCOPED_TRACE(::testing::Message() << r.t << " s");
        glm::vec3 pos = out.position() + (in.position() - out.position()) * r.towards;
        EXPECT_NEAR(glm::distance(panel.position(), pos), 0, 1.0f);
        EXPECT_NEAR(panel.localScale.x, out.localScale.x + (in.localScale.x - out.localScale.x) * r.towards,
                    2e-3f);
        EXPECT_EQ(p.isShown("Particles"), r.celebrating);
        EXPECT_EQ(p.isShown("Fader"), r.celebrating);
    }
}

TEST_F(ShopTest, EachSaleReportsTheServeCustomersTask) {
    auto& p = play();
    auto* tm = TaskManager::Instance();
    auto task = [&] { return Texts::Get(tm->taskText) + " " + Texts::Get(tm->extraDescriptionText); };
    ASSERT_EQ(task(), "Serve 5 customers 0/5");
    Progress_Manager::Instance()->Check_Progress(3);
    EXPECT_EQ(task(), "Serve 5 customers 1/5");
    // One sale and four more make five. The fifth also meets the default store target of 5
    // customers, so a level-up runs alongside the change of task.
    for (int i = 0; i < 4; ++i) Progress_Manager::Instance()->Check_Progress(3);
    p.frames(1);
    EXPECT_EQ(task(), "Open 3 card packs 0/3") << "the fifth customer completes the task";
    EXPECT_EQ(save.file->taskCounter, 1) << "and the list's position is saved";
}

// Neither failure may cost the player anything: the analytics exception comes in the middle of the
// sale, the ad exception after the loading panel is up. Each has to end as one log entry, with the
// money, the level and the panels as after a normal sale.
TEST_F(ShopTest, LevelUpWithFailingAdsAndAnalyticsStillCompletesTheSale) {
    startAt(save, Game_Progress{4, 5, 1});
    auto& p = play();
    InstanceSlot<TWAnalytics>::set(
        &engine->activeScene()->createObject("Analytics").addComponent<FailingAnalytics>());
    InstanceSlot<AddsCalling>::set(&engine->activeScene()->createObject("Ads").addComponent<FailingAds>());
    LogCapture log;
    Progress_Manager::Instance()->Check_Progress(10);
    EXPECT_EQ(log.count("No Analytics"), 1);
    EXPECT_EQ(save.file->game_Progress->storeLevel, 2) << "the level-up is saved";
    EXPECT_FLOAT_EQ(save.file->Cash, 110);
    EXPECT_EQ(Texts::Get(Progress_Manager::Instance()->storeLevelText), "STORE LEVEL2");
    p.wait(3.1f);
    EXPECT_EQ(log.count("No Ads"), 1);
    EXPECT_FALSE(p.isShown("AdIsLoadingPanel"));
    // 4.1 s have passed since the sale, well beyond the 1.25 s at which the count-up ends.
    p.wait(1.0f);
    EXPECT_EQ(Texts::Get(Progress_Manager::Instance()->coinsText), "$110.00");
}

// The second sale comes 0.4 s into the first one's time table, before the first count-up begins at
// 0.75 s. Its own table ends at 0.4 + 1.25 = 1.65 s, so the reading at 2.9 s is final: 100 + 10 +
// 5.25.
TEST_F(ShopTest, TwoQuickSalesEndWithTheFinalCashShown) {
    auto& p = play();
    auto* pm = Progress_Manager::Instance();
    EXPECT_EQ(Texts::Get(pm->coinsText), "$100.00") << "the saved cash from the first frame";
    pm->Check_Progress(10);
    p.wait(0.4f);
    EXPECT_TRUE(p.isShown("AnimatedCashText"));
    pm->Check_Progress(5.25f);
    p.wait(0.5f);
    std::string midway = Texts::Get(pm->coinsText);
    p.wait(2.0f);
    EXPECT_EQ(Texts::Get(pm->coinsText), "$115.25");
    EXPECT_NE(midway, "$115.25") << "the display counts up rather than jumping";
    EXPECT_FLOAT_EQ(pm->savedValue, 115.25f);
    EXPECT_FALSE(p.isShown("AnimatedCashText"));
}

TEST_F(ShopTest, OrderPaidDuringTheCountUpLeavesTheRealCashShown) {
    auto& p = play();
    auto* pm = Progress_Manager::Instance();
    pm->Check_Progress(20);
    p.wait(0.9f);  // the count-up runs from 0.75 s to 1.25 s
    // An order is paid as the ordering screen does it: debit, save, show the new cash at once.
    data().Cash -= 50;
    // Swaps in a fresh live object, so the cash is read through data() again on the next line.
    LiveGame::SaveAndLoad();
    pm->savedValue = data().Cash;
    pm->UpdateCashText();
    EXPECT_EQ(Texts::Get(pm->coinsText), "$70.00");
    p.wait(0.1f);
    EXPECT_NE(Texts::Get(pm->coinsText), "$70.00") << "the running count-up overwrites the text";
    // 1.5 s after the sale the count-up is over. It was started towards 120, yet it has to finish
    // on 120 - 50 = 70.
    p.wait(0.5f);
    EXPECT_EQ(Texts::Get(pm->coinsText), "$70.00") << "and ends on the cash there is";
    EXPECT_FLOAT_EQ(pm->savedValue, 70);

    pm->Check_Progress(5);
    p.wait(1.5f);
    EXPECT_EQ(Texts::Get(pm->coinsText), "$75.00") << "the next count-up starts from the real cash";
}

// Whether the controls take touches changes within the call, while their alpha follows over time.
// The last check comes 0.6 s after the first fade began, so a fade-out still running would show in
// the alpha.
TEST_F(ShopTest, SecondFadeWithinItsTimeTakesOverAtOnce) {
    auto& p = play();
    auto* ui = UIManager::Instance();
    ui->Controls_Fader(true);
    EXPECT_FALSE(ui->controls->interactable) << "touches stop at once";
    p.wait(0.2f);
    EXPECT_FALSE(p.press("StoreBtn"));
    ui->Controls_Fader(false);
    EXPECT_TRUE(ui->controls->interactable);
    EXPECT_TRUE(p.press("StoreBtn")) << "the controls take touches while still fading in";
    p.wait(0.4f);
    EXPECT_FLOAT_EQ(ui->controls->alpha, 1.0f) << "the first fade does not finish after the second";
}

TEST_F(ShopTest, PromptWhileOneShowsIsDropped) {
    auto& p = play();
    auto* im = Items_Manager::Instance();
    im->ShowPrompt("Rack is full");
    p.wait(0.5f);
    im->ShowPrompt("Set a price first");
    EXPECT_EQ(Texts::Get(im->promptText), "Rack is full");
    // 1.05 s after the first prompt. Had the dropped one restarted the timer, the text would still
    // be there until 1.5 s.
    p.wait(0.55f);
    EXPECT_EQ(Texts::Get(im->promptText), "") << "cleared 1 s after it was shown";
    im->ShowPrompt("Set a price first");
    EXPECT_EQ(Texts::Get(im->promptText), "Set a price first");
}

TEST_F(ShopTest, PausePanelMarksAnAdMomentAndResumeCloses) {
    auto& p = play();
    ASSERT_TRUE(p.press("PauseBtn"));
    EXPECT_TRUE(p.isShown("PausedPanel"));
    EXPECT_TRUE(GameManager::Instance()->is_AD_Shown_Recently);
    // Pausing leaves the game clock at normal speed, so timed steps go on behind the panel.
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    ASSERT_TRUE(p.press("ResumeBtn"));
    EXPECT_FALSE(p.isShown("PausedPanel"));
}

TEST_F(ShopTest, BeforeTheTutorialIsDoneEveryStartRebuildsTheSave) {
    play(false);
    EXPECT_EQ(save.rebuilds, 1);
    ASSERT_NE(engine->activeScene()->find("StoreBtn"), nullptr);
    EXPECT_FALSE(engine->activeScene()->find("StoreBtn")->activeSelf())
        << "the store button waits for the tutorial";
    // The same engine loads the scene again with the tutorial preference still at 0, which stands
    // for a second start of the game.
    engine->loadScene(kGameplaySceneName);
    player->frames(2);
    EXPECT_EQ(save.rebuilds, 2);
}

TEST_F(ShopTest, AfterTheTutorialTheSaveContinuesAtTheStandPoint) {
    play(true);
    EXPECT_EQ(save.rebuilds, 0);
    glm::vec3 stand = engine->find("PlayerPosAfterTutorial")->transform().position();
    glm::vec3 at = GameManager::Instance()->player->transform().position();
    EXPECT_NEAR(glm::distance(stand, at), 0, 0.05f);
}

}  // namespace
