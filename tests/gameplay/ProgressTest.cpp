// Store progression and the HUD around it, played in the shop scene.
#include "ShopFixture.h"
#include "game/ads/TWAnalytics.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

class RecordingAnalytics : public TWAnalytics {
public:
    std::vector<std::string> screens;
    void LogScreen(const std::string& s) override { screens.push_back(s); }
};

TEST_F(ShopTest, PaymentThatReachesTheTargetRaisesTheStoreLevel) {
    save.defaults.game_Progress = Game_Progress{4, 5, 1};
    save.file = save.defaults;
    save.live = std::make_unique<GameData>(*save.file);
    auto& p = play();
    auto& analytics = engine->activeScene()->createObject("Analytics").addComponent<RecordingAnalytics>();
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
    p.wait(1.5f);
    EXPECT_FALSE(p.isShown("Fader"));

    Progress_Manager::Instance()->Check_Progress(1);
    EXPECT_EQ(data().game_Progress->storeLevel, 2) << "the next level needs 5 more customers";
}

TEST_F(ShopTest, TwoQuickSalesEndWithTheFinalCashShown) {
    auto& p = play();
    auto* pm = Progress_Manager::Instance();
    EXPECT_EQ(Texts::Get(pm->coinsText), "$0.00") << "authored text until the first update";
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
    LiveGame::SaveAndLoad();
    pm->savedValue = data().Cash;
    pm->UpdateCashText();
    EXPECT_EQ(Texts::Get(pm->coinsText), "$70.00");
    p.wait(0.1f);
    EXPECT_NE(Texts::Get(pm->coinsText), "$70.00") << "the running count-up overwrites the text";
    p.wait(0.5f);
    EXPECT_EQ(Texts::Get(pm->coinsText), "$70.00") << "and ends on the cash there is";
    EXPECT_FLOAT_EQ(pm->savedValue, 70);

    pm->Check_Progress(5);
    p.wait(1.5f);
    EXPECT_EQ(Texts::Get(pm->coinsText), "$75.00") << "the next count-up starts from the real cash";
}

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
