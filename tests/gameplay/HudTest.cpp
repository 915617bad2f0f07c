// The HUD as a player meets it: keys that press its buttons, the store and pause panels, the action
// button around faded controls, its sounds, and its wording after a language switch.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/InstanceSlot.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/TouchInput.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/gameplay/HudShortcuts.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/OtherInteractables.h"
#include "game/scenes/HudBuilder.h"
#include "game/stock/ProductManager.h"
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

TEST_F(ShopTest, StoreButtonOpensTheStoreWithTheCash) {
    auto& p = play();
    ASSERT_TRUE(p.press("StoreBtn"));
    EXPECT_TRUE(p.isShown("Store_Panel"));
    EXPECT_EQ(Texts::Get(ProductManager::Instance()->cashText), "$100.00");
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_FALSE(p.isShown("Store_Panel"));
    EXPECT_TRUE(p.isShown("HUD/Progress")) << "closing after the tutorial brings the progress HUD back";
}

TEST_F(ShopTest, PausePanelButtonsRateSettingsAndRestart) {
    auto& p = playWithBoxes();
    // Play a little first: carry a box off its spot and count a customer towards the first task.
    const glm::vec3 spot = engine->find("ItemBox_0")->transform().position();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(0.3f);
    ASSERT_TRUE(p.press("PickDropBtn"));
    p.wait(1.0f);
    ASSERT_GT(glm::distance(engine->find("ItemBox_0")->transform().position(), spot), 0.3f);
    TaskManager::Instance()->TaskCompletionWithExtraDesc(0);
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
    const ItemBoxMain& record = save.file->itemBoxMain->front();
    const glm::vec3 restored = engine->find("ItemBox_0")->transform().position();
    EXPECT_NEAR(glm::distance(glm::vec2(restored.x, restored.z), glm::vec2(record.X_Value, record.Z_Value)),
                0, 0.01f)
        << "the box is rebuilt where the save last recorded it";
    EXPECT_EQ(Texts::Get(TaskManager::Instance()->extraDescriptionText), "0/5")
        << "the task list started again; unsaved progress is gone";
    ASSERT_TRUE(p.press("PauseBtn")) << "the new HUD works";
    EXPECT_TRUE(p.isShown("PausedPanel"));
}

// The action button joins the faded controls only once the tutorial is done; until then a panel
// that hides the controls leaves it usable. (The computer: the tutorial's first object, which
// answers from the start, where the door waits for its step.)
void expectActionButtonAfterFade(qm::testing::ScriptedPlayer& p, bool tutorialDone) {
    ASSERT_TRUE(p.standBefore("Computer", 1.2f));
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

// A new player's first look: the cash from the save, the clock on a dark plate like the cash.
TEST_F(ShopTest, HudShowsTheSavedCashAndEveryBlockOnADarkPlate) {
    save.defaults.Cash = 300;
    save.file = save.defaults;
    save.live = std::make_unique<GameData>(*save.file);
    play();
    EXPECT_EQ(Texts::Get(Progress_Manager::Instance()->coinsText), "$300.00");

    // Each HUD text is drawn over an earlier, dark, nearly opaque image that holds it whole.
    const auto& items = engine->service<ui::UiSystem>().drawList();
    for (const char* name : {"CoinsText", "TimeText", "DayText", "StoreLevelText"}) {
        SCOPED_TRACE(name);
        auto text = std::find_if(items.begin(), items.end(), [&](const ui::DrawItem& d) {
            return d.text && d.element->gameObject().name == name;
        });
        ASSERT_NE(text, items.end());
        bool onPlate = std::any_of(items.begin(), text, [&](const ui::DrawItem& d) {
            ui::RectF r = d.rect;
            return d.image && d.color.a >= 0.8f && glm::length(glm::vec3(d.color)) < 0.5f &&
                   r.contains(text->rect.min()) && r.contains(text->rect.max() - glm::vec2(1));
        });
        EXPECT_TRUE(onPlate);
    }
}

// Every HUD button says what it does, and the action button names the aimed object's action.
TEST_F(ShopTest, EveryButtonShowsALabelAndTheDoorNamesItsAction) {
    auto& p = play();
    for (ui::Button* b : engine->findObjectsOfType<ui::Button>(true)) {
        if (b->gameObject().name.find("Switch") != std::string::npos) continue;  // a knob, not a word
        if (b == Items_Manager::Instance()->actionBtn.get()) continue;           // the aim writes it: below
        ui::Text* label = HudBuilder::LabelOf(*b);
        ASSERT_NE(label, nullptr) << b->gameObject().name;
        EXPECT_NE(label->text, "") << b->gameObject().name;
    }
    auto action = [&] { return Texts::Get(Items_Manager::Instance()->actionBtnText); };
    ASSERT_TRUE(p.standBefore("Door", 1.5f));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    // (Turning to the door may have tapped it already: the label follows the door either way.)
    auto* door = engine->find("Door")->getComponent<OtherInteractables>();
    EXPECT_EQ(action(), door->toggle ? "CLOSE" : "OPEN");
    bool wasOpen = door->toggle;
    ASSERT_TRUE(p.press("ActionBtn"));
    p.frames(1);
    ASSERT_NE(door->toggle, wasOpen);
    EXPECT_EQ(action(), wasOpen ? "OPEN" : "CLOSE") << "the label names the next use";
    ASSERT_TRUE(engine->service<Localization>().setLanguage("French"));
    p.frames(1);
    EXPECT_EQ(action(), engine->service<Localization>().translate(wasOpen ? "OPEN" : "CLOSE"));
}

// The counter computer is fixed to the desk: aiming at it offers its action (the store), never a
// pick-up; a box next to it still offers the pick-up.
TEST_F(ShopTest, TheComputerOffersTheStoreButNoPickUp) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    ASSERT_TRUE(p.isShown("PickDropBtn"));
    ASSERT_TRUE(p.standBefore("Computer", 1.2f));
    p.frames(2);
    EXPECT_FALSE(p.isShown("PickDropBtn")) << "the box's button does not stay for the computer";
    EXPECT_TRUE(p.isShown("ActionBtn"));
    p.script().press(input::kPickDrop);
    p.frames(2);
    EXPECT_EQ(GameManager::Instance()->player->getComponent<PhysicsPickup>()->curObject.get(), nullptr);
}

// The shipped ad settings: card play on, one settings object for the whole run, and the banner
// asked for 7 s after the first start only.
class RecordingFacade : public AddsCalling {
public:
    int banners = 0;
    void ShowBanner() override { ++banners; }
};

TEST_F(ShopTest, AdSettingsShipWithCardPlayOnAndLiveThroughARestart) {
    auto& p = play();
    Adds* adds = Adds::Instance();
    ASSERT_NE(adds, nullptr);
    EXPECT_TRUE(GameManager::Instance()->canShowGambling) << "card play is on as shipped";
    EXPECT_EQ(adds->DisableAds, Adds::Status::No);
    EXPECT_EQ(adds->DisableInhouse, Adds::Status::No);
    EXPECT_EQ(adds->Banner, Adds::BannerType::TopBanner) << "the shop shows the top banner when one fills";
    EXPECT_EQ(adds->Ads, Adds::AdsPercentage::P100);
    EXPECT_EQ(adds->LowMemoryDevice, Adds::Memory::_2GB);
    EXPECT_EQ(adds->deviceMemNeeded, 2500);
    EXPECT_EQ(adds->deviceMem, engine->service<SystemInfo>().systemMemorySize());
    EXPECT_TRUE(engine->service<Screen>().keptAwake());
    GameObject& facadeObj = engine->createObject("Facade");
    auto& facade = facadeObj.addComponent<RecordingFacade>();
    InstanceSlot<AddsCalling>::set(&facade);  // stands in for the scene's facade
    engine->markPersistent(facadeObj);

    p.wait(6.5f);
    EXPECT_EQ(facade.banners, 0);
    Ref<GameManager> oldManager = GameManager::Instance();
    engine->loadScene(kGameplaySceneName);
    p.frames(2);
    EXPECT_FALSE(oldManager) << "the scene was built again";
    EXPECT_EQ(Adds::Instance(), adds) << "the first settings object stays";
    EXPECT_EQ(engine->findObjectsOfType<Adds>(true).size(), 1u) << "the new scene's copy removed itself";
    EXPECT_TRUE(GameManager::Instance()->canShowGambling);
    p.wait(1.0f);
    EXPECT_EQ(facade.banners, 1) << "7 s of game time after the settings started";
    p.wait(8);
    EXPECT_EQ(facade.banners, 1) << "the removed copy asks for nothing";
}

// The settings panel covers the pause panel whole and holds the controls that act.
TEST_F(ShopTest, SettingsPanelIsOpaqueOnTopAndItsControlsAct) {
    auto& p = play();
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    ASSERT_TRUE(p.isShown("SettingPanel"));
    auto& hud = engine->service<ui::UiSystem>();
    const auto& items = hud.drawList();
    auto itemOf = [&](const char* name) {
        return std::find_if(items.begin(), items.end(),
                            [&](const ui::DrawItem& d) { return d.element->gameObject().name == name; });
    };
    auto box = itemOf("SettingBox");
    ASSERT_NE(box, items.end());
    EXPECT_FLOAT_EQ(box->color.a, 1.0f) << "nothing shows through";
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->element->gameObject().transform().isChildOf(engine->find("PausedBox")->transform()) ||
            it->element->gameObject().name == "PausedBox") {
            EXPECT_LT(it, box) << it->element->gameObject().name << " is drawn over the settings";
            ui::RectF r = it->rect;
            EXPECT_TRUE(box->rect.contains(r.min()) && box->rect.contains(r.max() - glm::vec2(1)))
                << it->element->gameObject().name << " sticks out";
        }
    EXPECT_FALSE(p.press("RestartBtn")) << "the pause panel's buttons are covered";

    // Music and sound switches mute their sources and say so.
    MusicManager* mm = MusicManager::Instance();
    auto text = [&](const char* n) { return engine->find(n)->getComponent<ui::Text>()->text; };
    EXPECT_EQ(text("MusicText"), "On");
    ASSERT_TRUE(p.press("MusicSwitch"));
    EXPECT_TRUE(mm->musicAudioSource->mute);
    EXPECT_EQ(text("MusicText"), "Off");
    // (The covered click above may have landed on a control of the settings box.)
    const bool soundMuted = mm->soundAudioSource->mute;
    ASSERT_TRUE(p.press("SoundSwitch"));
    EXPECT_NE(mm->soundAudioSource->mute, soundMuted);
    EXPECT_EQ(text("SoundText"), soundMuted ? "On" : "Off");
    ASSERT_TRUE(p.press("SoundSwitch"));
    EXPECT_EQ(mm->soundAudioSource->mute, soundMuted);
    EXPECT_EQ(text("SoundText"), soundMuted ? "Off" : "On");

    // Sensitivity: saved, and the player's look keeps it through a freeze and release.
    auto* fp = GameManager::Instance()->player->getComponent<FirstPersonController>();
    engine->find("MouseSensitivity")->getComponent<ui::Slider>()->setValue(2.5f);
    EXPECT_FLOAT_EQ(save.file->mouseValue, 2.5f);
    fp->ChangeMoveSpeed(false);
    fp->ChangeMoveSpeed(true);
    EXPECT_FLOAT_EQ(fp->RotationSpeed, 2.5f);

    // Language: the pressed entry is marked and remembered, the HUD speaks it.
    auto& l10n = engine->service<Localization>();
    const auto& known = l10n.languages();
    auto fr = std::find_if(known.begin(), known.end(), [](const LanguageInfo& l) { return l.code == "fr"; });
    ASSERT_NE(fr, known.end());
    ASSERT_TRUE(p.press("Language_fr"));
    EXPECT_EQ(l10n.currentLanguage(), "French");
    EXPECT_EQ(save.file->selectedLanguageIndex, int(fr - known.begin()));
    EXPECT_TRUE(p.isShown("SettingsCanvas/SettingPanel/SettingBox/LanguagePanel/Language_fr/Highlighter"));
    EXPECT_FALSE(p.isShown("SettingsCanvas/SettingPanel/SettingBox/LanguagePanel/Language_en/Highlighter"));
    EXPECT_EQ(text("SettingsText"), l10n.translate("SETTINGS"));
    ASSERT_TRUE(p.press("Language_en"));

    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_FALSE(p.isShown("SettingPanel")) << "Esc closes the settings first";
    EXPECT_TRUE(p.isShown("PausedPanel"));
}

// The touch joystick is drawn only for touch players, as a ring with a knob under the thumb.
TEST_F(ShopTest, JoystickShowsForFingersOnlyAndItsKnobFollowsTheThumb) {
    auto& p = play();
    p.script().tap({200, 200}, input::kMouseFinger);
    p.frames(2);
    EXPECT_FALSE(p.isShown("JoystickRing")) << "a mouse click is no finger";

    glm::vec2 landing{200, 180};  // pixels from the bottom left, inside the stick's area
    p.script().touchDown(landing, 3);
    p.frames(2);
    ASSERT_TRUE(p.isShown("JoystickRing"));
    ASSERT_TRUE(p.isShown("JoystickKnob"));
    auto centre = [&](const char* n) {
        ui::RectF r = ui::Element::of(*engine->find(n)).screenRect();
        return glm::vec2(r.center().x, 720 - r.center().y);  // back to bottom-left pixels
    };
    EXPECT_LT(glm::distance(centre("JoystickRing"), landing), 1.5f) << "the ring comes to the thumb";
    const float reach = 0.1f * 720;  // the stick's radius
    EXPECT_NEAR(ui::Element::of(*engine->find("JoystickRing")).screenRect().width, 2 * reach, 1.5f);
    p.script().touchMove(landing + glm::vec2(30, 0), 3);
    p.frames(2);
    EXPECT_LT(glm::distance(centre("JoystickKnob"), landing + glm::vec2(30, 0)), 1.5f);
    p.script().touchMove(landing + glm::vec2(0, 300), 3);
    p.frames(2);
    EXPECT_LT(glm::distance(centre("JoystickKnob"), landing + glm::vec2(0, reach)), 1.5f)
        << "held at the rim";
    p.script().touchUp(landing + glm::vec2(0, 300), 3);
    p.frames(2);
    EXPECT_TRUE(p.isShown("JoystickRing")) << "a touch player keeps seeing the stick at rest";
    EXPECT_LT(glm::distance(centre("JoystickKnob"), centre("JoystickRing")), 1.5f);
}

// The HUD clock runs on the player's machine's time: it follows the minute and the weekday, in the
// chosen language.
TEST_F(ShopTest, TheClockShowsTheLocalTimeAndWeekday) {
    auto& p = play();
    std::tm now = UIManager::LocalNow();
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02d:%02d", now.tm_hour, now.tm_min);
    const std::string shown = p.label("TimeText");
    if (shown != expected) {  // the minute may have turned since the frame
        now = UIManager::LocalNow();
        std::snprintf(expected, sizeof expected, "%02d:%02d", now.tm_hour, now.tm_min);
    }
    EXPECT_EQ(shown, expected);

    std::tm fake{};
    fake.tm_hour = 23, fake.tm_min = 59, fake.tm_wday = 0;
    UIManager::Instance()->localTime = [&] { return fake; };
    p.frames(1);
    EXPECT_EQ(p.label("TimeText"), "23:59");
    EXPECT_EQ(p.label("DayText"), "SUNDAY");
    fake.tm_hour = 0, fake.tm_min = 0, fake.tm_wday = 1;
    p.frames(1);
    EXPECT_EQ(p.label("TimeText"), "00:00");
    EXPECT_EQ(p.label("DayText"), "MONDAY");
    fake.tm_wday = 5;
    ASSERT_TRUE(engine->service<Localization>().setLanguage("French"));
    p.frames(1);
    EXPECT_EQ(p.label("DayText"), "VENDREDI");
    ASSERT_TRUE(engine->service<Localization>().setLanguage("English"));
}

// Each button a key presses shows that key in its corner, for the device the player used last:
// the keyboard's keys, the pad's buttons after a pad press, nothing once a finger touches.
TEST_F(ShopTest, ButtonsShowTheirKeyForTheDeviceUsedLast) {
    auto& p = play();
    DesktopInput desktop(engine->service<TouchInput>());
    auto hint = [&](const std::string& button) -> std::string {
        // Hidden buttons too: their hint is ready for when they show.
        auto all = engine->findObjectsOfType<ui::Button>(true);
        auto b = std::find_if(all.begin(), all.end(), [&](ui::Button* x) { return x->gameObject().name == button; });
        if (b == all.end()) return "<no button>";
        Transform* h = (*b)->transform().find(HudShortcuts::kHintName);
        if (!h || !h->gameObject().activeSelf()) return "";
        return h->gameObject().getComponent<ui::Text>()->text;
    };
    struct Row {
        const char* button;
        const char* key;
        const char* pad;
    } rows[] = {{"ActionBtn", "E", "X"},      {"PickDropBtn", "F", "Y"}, {"ItemActionBtn", "Q", "B"},
                {"OpenCardBtn", "Q", "B"},    {"PauseBtn", "Esc", "Start"}, {"ResumeBtn", "Esc", "Start"},
                {"StoreCloseBtn", "Esc", "Start"}, {"LedgerBtn", "L", ""}, {"AlbumBtn", "K", ""}};
    p.frames(1);
    for (const Row& r : rows) EXPECT_EQ(hint(r.button), r.key) << r.button;
    desktop.padButton(PadButton::North, true);
    desktop.padButton(PadButton::North, false);
    p.frames(2);
    for (const Row& r : rows) EXPECT_EQ(hint(r.button), r.pad) << r.button;
    desktop.key(Key::W, true);
    p.frames(2);
    desktop.key(Key::W, false);
    EXPECT_EQ(hint("PauseBtn"), "Esc") << "a key brings the keys back";
    p.tapAt({40, 40});
    for (const Row& r : rows) EXPECT_EQ(hint(r.button), "") << r.button << ": a finger needs no key";
}

}  // namespace

// At the smallest window the game is played in, every text of the HUD and of its panels is drawn
// at a size that can be read: nothing under 15 pixels (the small size, 24 units, is 16 there).
TEST_F(ShopTest, EveryTextOfTheHudAndItsPanelsIsReadableAt1280x720) {
    auto& p = play();
    engine->service<Screen>().setSize(1280, 720);
    auto& hud = engine->service<ui::UiSystem>();
    auto checkReadable = [&](const char* shown) {
        SCOPED_TRACE(shown);
        p.frames(1);
        int texts = 0;
        for (const ui::DrawItem& d : hud.drawList()) {
            if (!d.text || d.text->plainText().empty() || d.color.a <= 0.01f) continue;
            // The level-up panel waits shrunk above the top edge.
            if (d.rect.y + d.rect.height <= 0 || d.rect.y >= 720) continue;
            ++texts;
            for (const ui::TextRun& r : d.text->runs())
                EXPECT_GE((r.size > 0 ? r.size : d.text->fontSize) * d.pixelScale, 15.0f)
                    << d.element->gameObject().name << ": \"" << r.text << "\"";
        }
        EXPECT_GT(texts, 5);
    };
    checkReadable("HUD");
    ASSERT_TRUE(p.press("StoreBtn"));
    checkReadable("store");
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    ASSERT_TRUE(p.press("PauseBtn"));
    checkReadable("pause");
    ASSERT_TRUE(p.press("SettingsBtn"));
    checkReadable("settings");
    ASSERT_TRUE(p.press("ControlsBtn"));
    checkReadable("controls");
}
