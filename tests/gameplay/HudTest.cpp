// The HUD as a player meets it: keys that press its buttons, the store and pause panels, the action
// button around faded controls, its sounds, and its wording after a language switch.
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/UrlOpener.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/story/TaskManager.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

TEST_F(ShopTest, EscapePausesAndResumesAndEachPressClicksOnTheMusicSource) {
    auto& p = play();
    MusicManager* mm = MusicManager::Instance();
    std::vector<std::string> clicks;
    engine->service<AudioSystem>().played.addListener([&](const AudioClip& c, const AudioSource& src) {
        if (&src == mm->musicAudioSource.get()) clicks.push_back(c.name());
    });
    EXPECT_TRUE(mm->musicAudioSource->isPlaying()) << "the music loop starts with the scene";

    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_TRUE(p.isShown("PausedPanel"));
    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_FALSE(p.isShown("PausedPanel")) << "the same key resumes";
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnClick_SFX", "btnClick_SFX"}));

    UIManager::Instance()->Open_Store();
    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_FALSE(p.isShown("Store_Panel")) << "with the store open the key closes it first";
    EXPECT_FALSE(p.isShown("PausedPanel"));
}

TEST_F(ShopTest, PauseShadesTheShopAndStillsTheControlsUntilResumed) {
    auto& p = play();
    ui::CanvasGroup& controls = *UIManager::Instance()->controls;
    ui::UiSystem& hud = engine->service<ui::UiSystem>();
    glm::vec2 besideThePanel{40, 540};  // window pixels, left of the centred pause box
    EXPECT_FALSE(hud.isPointerOverUi(besideThePanel));

    ASSERT_TRUE(p.press("PauseBtn"));
    EXPECT_TRUE(hud.isPointerOverUi(besideThePanel)) << "a click beside the panel must not tap the shop";
    EXPECT_FALSE(controls.blocksRaycasts) << "the stick, look pad and keys stand still while paused";

    ASSERT_TRUE(p.press("ResumeBtn"));
    EXPECT_FALSE(hud.isPointerOverUi(besideThePanel));
    EXPECT_TRUE(controls.blocksRaycasts);
}

TEST_F(ShopTest, CountdownTickRunsMutedUntilSwitchedOn) {
    auto& p = play();
    MusicManager* mm = MusicManager::Instance();
    AudioSource& tick = *mm->clockAudioSource;
    EXPECT_TRUE(tick.isPlaying());
    EXPECT_TRUE(tick.mute);
    mm->Clock_Tic_Tic(false);
    EXPECT_FALSE(tick.mute);
    mm->Clock_Tic_Tic(true);
    p.wait(2.0f);
    EXPECT_TRUE(tick.mute);
    EXPECT_TRUE(tick.isPlaying()) << "muted, it keeps time in step";
    EXPECT_FALSE(mm->soundAudioSource->mute);
}

TEST_F(ShopTest, HudWordingFollowsALanguageSwitch) {
    auto& p = play();
    auto& l10n = engine->service<Localization>();
    ASSERT_TRUE(l10n.setLanguage("French"));
    p.frames(1);
    auto text = [&](const char* path) { return engine->find(path)->getComponent<ui::Text>()->text; };
    EXPECT_EQ(text("HUD/Controls/StoreBtn/StoreBtnText"), l10n.translate("STORE"));
    EXPECT_NE(text("HUD/Controls/StoreBtn/StoreBtnText"), "STORE");
    EXPECT_EQ(Texts::Get(Progress_Manager::Instance()->storeLevelText), l10n.translate("STORE LEVEL") + "1");
    EXPECT_EQ(Texts::Get(TaskManager::Instance()->taskText), l10n.translate("Serve 5 customers"));
    ASSERT_TRUE(p.press("PauseBtn"));
    EXPECT_EQ(text("HUD/PausedPanel/PausedBox/ResumeBtn/ResumeBtnText"), l10n.translate("RESUME"))
        << "a panel shown later";

    ASSERT_TRUE(l10n.setLanguage("English"));
    EXPECT_EQ(text("HUD/PausedPanel/PausedBox/PausedText"), "PAUSED");
}

TEST_F(ShopTest, StoreButtonOpensTheStoreWithTheCashUnlessADeliveryIsCounting) {
    auto& p = play();
    ASSERT_TRUE(p.press("StoreBtn"));
    EXPECT_TRUE(p.isShown("Store_Panel"));
    EXPECT_EQ(Texts::Get(UIManager::Instance()->storeCashText), "$100.00");
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_FALSE(p.isShown("Store_Panel"));
    EXPECT_TRUE(p.isShown("HUD/Progress")) << "closing after the tutorial brings the progress HUD back";

    auto* ui = UIManager::Instance();
    GameObject& prompt = engine->activeScene()->createObject("TimerPrompt");
    prompt.setActive(false);
    ui->timerPrompt = &prompt;
    ui->deliveryCountdownRunning = [] { return true; };
    ASSERT_TRUE(p.press("StoreBtn"));
    EXPECT_TRUE(prompt.activeSelf());
    EXPECT_FALSE(p.isShown("Store_Panel")) << "a running delivery countdown keeps the store closed";
}

TEST_F(ShopTest, PausePanelButtonsRateSettingsAndRestart) {
    auto& p = play();
    // Play a little first: carry a box off its spot and count a customer towards the first task.
    const glm::vec3 spot = engine->find("DeliveryBox_0")->transform().position();
    ASSERT_TRUE(p.standBefore("DeliveryBox_0", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(0.3f);
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(1.0f);
    ASSERT_GT(glm::distance(engine->find("DeliveryBox_0")->transform().position(), spot), 0.3f);
    TaskManager::Instance()->TaskCompletetionWithExtraDesc(0);
    ASSERT_EQ(Texts::Get(TaskManager::Instance()->extraDescriptionText), "1/5");

    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("RateBtn"));
    const auto& opened = engine->service<UrlOpener>().opened();
    ASSERT_EQ(opened.size(), 1u) << "rating opens the store page";
    EXPECT_NE(opened[0].find("details?id="), std::string::npos) << opened[0];

    ASSERT_TRUE(p.press("SettingsBtn"));
    EXPECT_TRUE(p.isShown("SettingPanel"));
    ASSERT_TRUE(p.press("SettingsCloseBtn"));

    Ref<GameManager> before = GameManager::Instance();
    ASSERT_TRUE(before->is_AD_Shown_Recently) << "the pause was an ad moment";
    ASSERT_TRUE(p.press("RestartBtn"));
    p.frames(1);
    EXPECT_EQ(engine->activeSceneName(), kGameplaySceneName);
    EXPECT_FALSE(before) << "the old scene's manager is gone";
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr) << "the new scene's manager answers";
    EXPECT_FALSE(gm->is_AD_Shown_Recently) << "with fresh state";
    EXPECT_FALSE(p.isShown("PausedPanel"));
    EXPECT_NEAR(glm::distance(engine->find("DeliveryBox_0")->transform().position(), spot), 0, 0.01f)
        << "the box is back at its spot";
    EXPECT_EQ(Texts::Get(TaskManager::Instance()->extraDescriptionText), "0/5")
        << "the task list started again; unsaved progress is gone";
    ASSERT_TRUE(p.press("PauseBtn")) << "the new HUD works";
    EXPECT_TRUE(p.isShown("PausedPanel"));
}

// The action button joins the faded controls only once the tutorial is done; until then a panel
// that hides the controls leaves it usable.
void expectActionButtonAfterFade(qm::testing::ScriptedPlayer& p, bool tutorialDone) {
    ASSERT_TRUE(p.standBefore("Door", 1.5f));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    UIManager::Instance()->Controls_Fader(true);
    p.wait(0.4f);
    Transform* parent = Items_Manager::Instance()->actionBtn->transform().parent();
    EXPECT_EQ(parent == &UIManager::Instance()->controls->transform(), tutorialDone);
    EXPECT_EQ(p.press("ActionBtn"), !tutorialDone);
}

TEST_F(ShopTest, DuringTheTutorialTheActionButtonIsNotFadedWithTheControls) {
    expectActionButtonAfterFade(play(/*tutorialDone=*/false), false);
}

TEST_F(ShopTest, AfterTheTutorialTheActionButtonFadesWithTheControls) {
    expectActionButtonAfterFade(play(/*tutorialDone=*/true), true);
}

}  // namespace
