// The settings as a player meets them in the shop: graphics presets chosen from the machine's
// memory on the first run and kept after, the render scale for the screen, dynamic resolution,
// the look sensitivity through freezes and restarts, the language row, the sky fade and the
// press feedback of the HUD buttons.
#include <functional>
#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Prefs.h"
#include "engine/device/SystemInfo.h"
#include "engine/l10n/LanguageSelector.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/AppSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Language_Manager.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/SkyBoxTween.h"
#include "game/gameplay/UIManager.h"
#include "tests/gameplay/ShopFixture.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

// Boots the shop on a machine, preferences and save that a test can set beforehand, then presses
// buttons or steps frames and reads the outcome from the render settings, the stored preferences
// and the save. Machine overrides have to be in place before the scene boots, because the game
// picks its preset and render scale while starting. Preferences and the save outlive the engine,
// so restart() followed by another boot acts as a second run of the game. References into the
// scene do not outlive it and must be fetched again after a restart.
class SettingsTest : public ShopTest {
protected:
    // Boots the shop after `before` has set up the machine (memory, screen) the game finds.
    qm::testing::ScriptedPlayer& playOn(const std::function<void(Engine&)>& before,
                                        bool tutorialDone = true) {
        // Written on every boot through here, so a second run gets the flag from this call and not
        // from what the first run stored.
        Prefs::setInt(PrefKeys::TutorialDone, tutorialDone ? 1 : 0);
        engine = std::make_unique<Engine>();
        // The services exist once the engine is built but no scene does yet, so overrides made
        // here are what the scene's first code sees.
        before(*engine);
        registerGameplayScene(*engine);
        engine->boot(kGameplaySceneName);
        player = std::make_unique<qm::testing::ScriptedPlayer>(*engine);
        player->frames(2);
        return *player;
    }
    qm::testing::ScriptedPlayer& playWithMemory(int mb) {
        return playOn([mb](Engine& e) { e.service<SystemInfo>().overrideSystemMemorySize(mb); });
    }
    // The player was built on the engine, so it is dropped first. Nothing is booted here: engine
    // stays null until playOn() or play() runs again.
    void restart() {
        player.reset();
        engine.reset();
    }
    RenderSettings& render() { return engine->service<RenderSystem>().settings(); }
    // Entry i belongs to preset i. It reads each object's own active flag, so the answer does not
    // depend on the settings panel being open.
    std::vector<bool> highlights() {
        std::vector<bool> shown;
        for (auto& h : Performance_Setting::Instance()->graphics_highlighters)
            shown.push_back(h->activeSelf());
        return shown;
    }
    FirstPersonController& controller() {
        return *GameManager::Instance()->player->getComponent<FirstPersonController>();
    }
};

// The preset runs from 0 to 2 and serves both as the quality level and as an index into the three
// highlighters.
struct MemoryCase {
    int mb;
    int preset;
};
class FirstRunPreset : public SettingsTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(FirstRunPreset, ChoosesFromMemoryOnceAndKeepsItOnLaterRuns) {
    const MemoryCase c = GetParam();
    playWithMemory(c.mb);
    EXPECT_EQ(Prefs::getInt("FirstRun"), 1);
    EXPECT_EQ(Prefs::getInt("Graphics_Setting"), c.preset);
    EXPECT_EQ(render().qualityLevel(), c.preset);
    // Compared with the preset's own table entry, so storing the level number without applying its
    // values to the pipeline would fail.
    EXPECT_EQ(render().pipeline().msaaSamples, RenderSettings::qualityPreset(c.preset).msaaSamples);
    std::vector<bool> expected(3, false);
    expected[size_t(c.preset)] = true;
    EXPECT_EQ(highlights(), expected);

    // The next run on a very different machine keeps what was chosen.
    restart();
    // The new memory size would lead to another preset if it were consulted again: 1024 MB would
    // turn a kept 2 into 0, and 8192 MB would turn a kept 0 or 1 into 2.
    playWithMemory(c.preset == 2 ? 1024 : 8192);
    EXPECT_EQ(render().qualityLevel(), c.preset);
    EXPECT_EQ(Prefs::getInt("Graphics_Setting"), c.preset);
}

// The sizes sit on both sides of each threshold: 2499 MB still gives preset 0, 2500 to 3199 MB
// give 1, and 3200 MB gives 2.
INSTANTIATE_TEST_SUITE_P(Memory, FirstRunPreset,
                         ::testing::Values(MemoryCase{2499, 0}, MemoryCase{2500, 1}, MemoryCase{3199, 1},
                                           MemoryCase{3200, 2}));

TEST_F(SettingsTest, PlayerPicksAPresetAndAutoReturnsToTheMachinesChoice) {
    // 2000 MB lies below the 2500 MB threshold, so the machine's own choice is 0, which differs
    // from both presets picked by hand below.
    auto& p = playWithMemory(2000);
    ASSERT_EQ(render().qualityLevel(), 0);
    UIManager::Instance()->Settings();
    p.frames(1);
    ASSERT_TRUE(p.press("Graphics_High"));
    EXPECT_EQ(render().qualityLevel(), 2);
    EXPECT_EQ(render().pipeline().shadowResolution, RenderSettings::qualityPreset(2).shadowResolution);
    EXPECT_EQ(Prefs::getInt("Graphics_Setting"), 2);
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true}));
    const float scale = render().renderScale();
    ASSERT_TRUE(p.press("Graphics_Medium"));
    EXPECT_EQ(render().renderScale(), scale) << "a preset keeps the screen's render scale";

    // Medium, level 1, is stored at this point and the first run is over, so getting 0 back shows
    // that Auto looks at the memory again instead of reusing the stored preset.
    ASSERT_TRUE(p.press("Graphics_Auto"));
    EXPECT_EQ(render().qualityLevel(), 0);
    EXPECT_EQ(Prefs::getInt("Graphics_Setting"), 0);
    EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false}));
}

TEST_F(SettingsTest, AStoredPresetOutOfRangeFallsBackToTheNearestOne) {
    // Marks the first-run choice as already made. Without it the 2000 MB machine would choose
    // preset 0 and the stored 7 would never be tested. The 7 is brought down to 2, and the
    // corrected number is also written back.
    Prefs::setInt("FirstRun", 1);
    Prefs::setInt("Graphics_Setting", 7);
    playWithMemory(2000);
    EXPECT_EQ(render().qualityLevel(), 2);
    EXPECT_EQ(Prefs::getInt("Graphics_Setting"), 2);
}

struct ScreenCase {
    int width;
    float scale;
};
class RenderScale : public SettingsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RenderScale, The720pLimitScalesWideScreensAndLeavesNarrowOnesAlone) {
    const ScreenCase c = GetParam();
    // Opened before the boot, because the note is logged while the shop starts.
    LogCapture log;
    // The height follows from a 16:9 shape in whole numbers: 1920 gives 1080, and 1000 gives 562.
    playOn([&](Engine& e) { e.service<RenderSystem>().setScreenSize({c.width, c.width * 9 / 16}); });
#ifdef NDEBUG
    EXPECT_EQ(log.count("render scale"), 0) << "a development note, not in a player's log";
#else
    EXPECT_EQ(log.count("render scale"), 1);
#endif
    EXPECT_NEAR(AppSettings::Instance()->maxScale, c.scale, 1e-4f);
    EXPECT_NEAR(render().renderScale(), c.scale, 1e-4f);
    // At 1920 wide the scale is 1280 / 1920, about 0.667, which brings the buffer to 1280; a 1000
    // wide screen keeps its 1000. The height passed in plays no part, as only x is compared.
    EXPECT_EQ(render().bufferSize({c.width, 1000}, false).x, std::min(c.width, 1280));
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderScale,
                         ::testing::Values(ScreenCase{1920, 1280.0f / 1920.0f}, ScreenCase{1000, 1.0f}));

TEST_F(SettingsTest, DynamicResolutionStepsDownOnSlowFramesAndBackUpOnFastOnes) {
    play();
    AppSettings& app = *AppSettings::Instance();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    engine->step(1.0f / 60);
    EXPECT_FALSE(cam->allowDynamicResolution) << "off unless switched on";
    EXPECT_EQ(render().bufferFactors(), glm::vec2(1, 1));

    app.variableResolution = true;
    // Each slow frame takes 0.1 off a scale that starts at 1. The repeated 0.5 is the sixth frame,
    // which shows that the scale stops there.
    const float expectedDown[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f};
    for (float want : expectedDown) {
        engine->step(1.0f / 20);  // slower than the 30 fps target
        EXPECT_NEAR(app.currentDynamicScale, want, 1e-4f);
    }
    EXPECT_TRUE(cam->allowDynamicResolution);
    EXPECT_NEAR(render().bufferFactors().x, 0.5f, 1e-4f);
    EXPECT_NEAR(render().bufferFactors().y, 0.5f, 1e-4f);
    EXPECT_EQ(render().bufferSize({1280, 720}, true), glm::ivec2(640, 360));

    // Five fast frames add 0.1 each and bring 0.5 back to 1.0; the sixth, below, tries to go past
    // it.
    for (int i = 0; i < 5; ++i) engine->step(1.0f / 60);
    EXPECT_NEAR(app.currentDynamicScale, 1.0f, 1e-4f);
    engine->step(1.0f / 60);
    EXPECT_NEAR(app.currentDynamicScale, 1.0f, 1e-4f) << "never above 1";

    // All of the scale on the width: the height stays whole.
    app.axisBias = 0;
    // The scale has to leave 1.0 before the bias can show, since at full scale both factors are 1
    // either way. One slow frame takes it to 0.9, and the width carries all of that.
    engine->step(1.0f / 20);
    EXPECT_NEAR(render().bufferFactors().x, 0.9f, 1e-4f);
    EXPECT_NEAR(render().bufferFactors().y, 1.0f, 1e-4f);

    app.variableResolution = false;
    engine->step(1.0f / 60);
    EXPECT_FALSE(cam->allowDynamicResolution);
}

TEST_F(SettingsTest, SavedSensitivityActsFromTheStartAndSurvivesFreezeAndRelease) {
    // The value goes into the file copy and from there into the live one before play(), so both
    // hold 2.5 when the controller starts.
    save.file->mouseValue = 2.5f;
    *save.live = *save.file;
    auto& p = play();
    EXPECT_FLOAT_EQ(Performance_Setting::Instance()->mouseSensitivity->value(), 2.5f);
    EXPECT_FLOAT_EQ(controller().RotationSpeed, 2.5f);

    // The player moves the slider; a panel's freeze and release keeps the new value.
    Performance_Setting::Instance()->mouseSensitivity->setValue(0.8f);
    // No frame has run since setValue(), so the save has to happen inside the slider's own change
    // handling.
    EXPECT_FLOAT_EQ(save.file->mouseValue, 0.8f) << "saved at once";
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("ResumeBtn"));
    // Each pair freezes and then releases the controller directly. A release that put back the
    // speed from the start of the scene would give 2.5 here instead of 0.8.
    controller().ChangeMoveSpeed(false);
    controller().ChangeMoveSpeed(true);
    controller().Restrict_Cam_Rotation(false);
    controller().Restrict_Cam_Rotation(true);
    EXPECT_FLOAT_EQ(controller().RotationSpeed, 0.8f);

    restart();
    play();
    EXPECT_FLOAT_EQ(controller().RotationSpeed, 0.8f) << "and the next scene starts with it";
}

TEST_F(SettingsTest, ASaveWithoutSensitivityKeepsTheControllersOwnSpeed) {
    // Zero stands for a save that holds no sensitivity; used as it is, it would stop the view from
    // turning. Only a speed above zero is asked for, so the controller's default can change
    // without touching this test.
    save.file->mouseValue = 0;
    *save.live = *save.file;
    play();
    EXPECT_GT(controller().RotationSpeed, 0.0f) << "a missing value must not freeze the view";
}

TEST_F(SettingsTest, LanguageRowStoresThePressedButtonsPlace) {
    play();
    Localization& l10n = engine->service<Localization>();
    const auto& known = l10n.languages();
    ASSERT_GE(known.size(), 3u);
    // A row of three buttons as the menu builds it, the last naming a language the game lacks.
    Scene& scene = *engine->activeScene();
    GameObject& row = scene.createObject("LanguageRow");
    auto& manager = row.addComponent<Language_Manager>();
    // The second button names the third known language on purpose: its place in the row is 1 while
    // its place in the game's list is 2, so the saved index shows which of the two was stored.
    const std::string names[] = {known[0].name, known[2].name, "Klingon"};
    for (const std::string& n : names) {
        GameObject& b = scene.createObject("Row_" + n, &row.transform());
        manager.languages_Btns.push_back(&b.addComponent<ui::Button>());
        b.addComponent<LanguageSelector>().language = n;
    }
    manager.OnPressed(1);
    EXPECT_EQ(l10n.currentLanguage(), known[2].name);
    EXPECT_EQ(save.file->selectedLanguageIndex, 1);
    const int saves = save.saves;
    // Place 2 holds the unknown language and place 7 is past the end of the row. Both must be
    // turned away before anything is saved, which the unchanged save count confirms.
    manager.OnPressed(2);
    manager.OnPressed(7);
    EXPECT_EQ(l10n.currentLanguage(), known[2].name) << "an unknown language changes nothing";
    EXPECT_EQ(save.file->selectedLanguageIndex, 1);
    EXPECT_EQ(save.saves, saves);
}

TEST_F(SettingsTest, SkyFadesInWhenEnabledAndGoesDarkWhenDisabledDuringTheTutorial) {
    auto& p = play(false);
    MaterialPtr sky = GameManager::Instance()->skyboxMat;
    ASSERT_TRUE(sky);
    GameObject& fade = *engine->find("SkyBoxTween");
    fade.setActive(false);
    // The fallback of -1 is returned when the material lacks the property, so reading 0 means that
    // the exposure was really written.
    EXPECT_EQ(sky->getFloat("_Exposure", -1), 0.0f) << "dark at once while the tutorial runs";
    fade.setActive(true);
    p.wait(0.5f);
    const float half = sky->getFloat("_Exposure", -1);
    EXPECT_GT(half, 0.3f) << "rising over the second";
    EXPECT_LT(half, SkyBoxTween::kExposure - 0.1f);
    // Together with the first wait this makes 1.1 s, just past the one-second rise.
    p.wait(0.6f);
    EXPECT_FLOAT_EQ(sky->getFloat("_Exposure", -1), SkyBoxTween::kExposure);

    // Changed while the shop is running: the next disable has to read the flag at that moment, not
    // one remembered from the start.
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    fade.setActive(false);
    EXPECT_FLOAT_EQ(sky->getFloat("_Exposure", -1), SkyBoxTween::kExposure)
        << "a finished tutorial keeps the sky";
}

TEST_F(SettingsTest, HudButtonsShrinkWhilePressedEvenWhenPaused) {
    auto& p = play();
    ASSERT_TRUE(p.press("PauseBtn"));  // the game stands still from here
    GameObject& resume = *engine->find("ResumeBtn");
    ui::UiSystem& ui = engine->service<ui::UiSystem>();
    // Taken before the press, so that down and up land on the same point while the button changes
    // size.
    const glm::vec2 at = ui::Element::of(resume).screenRect().center();
    // A held pointer is needed to watch the shrink, so down and up are sent separately instead of
    // through press().
    ASSERT_TRUE(ui.pointerDown(at));
    p.frames(4);
    const float mid = resume.transform().localScale.x;
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.95f) << "0.15 s to shrink, not at once";
    p.frames(10);
    EXPECT_NEAR(resume.transform().localScale.x, 0.95f, 1e-4f);
    EXPECT_NEAR(resume.transform().localScale.y, 0.95f, 1e-4f);
    ui.pointerUp(at);
    p.frames(10);
    EXPECT_NEAR(resume.transform().localScale.x, 1.0f, 1e-4f);
    EXPECT_FALSE(p.isShown("PausedPanel")) << "and the press still resumes";
}

}  // namespace
