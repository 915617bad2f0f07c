/*
 * Builds the user interface of the splash and main menu scenes and adds a loading screen to the
 * shop scene, then registers all three builders with the engine by scene name. Helpers create the
 * elements in code and store pointers to them in the public fields of components such as MainMenu,
 * LevelSelection and Loading_Manager, which do the work at run time. Button handlers hold a Ref to
 * their target and test it on each click, so a click does nothing once the target is gone. Pop-up
 * panels are built whole, wired and then left inactive until something switches them on.
 */
#include "game/flow/FlowScenes.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Element.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/LevelsAdsHandler.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/Loading_Manager.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Splash.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"

namespace qm {

namespace {
const glm::vec4 kNight{0.07f, 0.08f, 0.12f, 1}, kInk{0.12f, 0.14f, 0.2f, 1};
const glm::vec4 kGold{0.96f, 0.78f, 0.3f, 1}, kCream{0.97f, 0.94f, 0.86f, 1};
const glm::vec4 kButton{0.15f, 0.45f, 0.8f, 0.95f}, kGreen{0.18f, 0.62f, 0.32f, 0.95f};

// Returns the object it was given, so a panel can be switched off and stored in a component's
// field in one expression.
GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// The background is the same colour as the full-screen panels, so an area no panel covers does not
// stand out.
void camera(Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>().backgroundColor = kNight;
}

// A fan of three card backs, the game's mark, centred at `pos` on `parent`.
void cardFan(GameObject& parent, glm::vec2 pos, float scale) {
    const glm::vec4 faces[] = {{0.85f, 0.3f, 0.35f, 1}, {0.25f, 0.55f, 0.9f, 1}, {0.3f, 0.75f, 0.45f, 1}};
    for (int i = 0; i < 3; ++i) {
        // The index runs over -1, 0 and 1, so the cards are turned by 14, 0 and -14 degrees and
        // the outer two sit lower than the middle one. At scale 1.2 they stand 84 units to either
        // side and 12 units down.
        float a = float(i - 1) * 14.0f;
        GameObject& card = HudBuilder::Panel(parent, "Card" + std::to_string(i), kCentre,
                                             pos + glm::vec2(float(i - 1) * 70 * scale,
                                                             -std::abs(float(i - 1)) * 10 * scale),
                                             glm::vec2(120, 170) * scale, kCream)
                               .gameObject();
        card.transform().setLocalEulerAngles({0, 0, -a});
        // Face and gem are children of the card, centred on it, so they turn with it and need no
        // angle of their own.
        HudBuilder::Panel(card, "Face", kCentre, {0, 0}, glm::vec2(100, 150) * scale, faces[i]);
        HudBuilder::Panel(card, "Gem", kCentre, {0, 0}, glm::vec2(36, 36) * scale, kGold);
    }
}

// Gives the scene a MusicManager with two audio sources on the same object. The first loops the
// generated music from the start.
void music(Scene& s, GameObject& managers) {
    auto& m = managers.addComponent<MusicManager>();
    m.UseGeneratedClips();
    auto& musicSource = managers.addComponent<AudioSource>();
    musicSource.clip = SoundSynth::music();
    musicSource.loop = musicSource.playOnAwake = true;
    m.musicAudioSource = &musicSource;
    // Sound effects get a source of their own, left without a clip or loop, so that they do not
    // have to share the one holding the looping music.
    m.soundAudioSource = &managers.addComponent<AudioSource>();
    (void)s;
}

// A full-screen shade with a centred box, a title and a close button that hides the shade.
GameObject& modal(GameObject& canvas, const std::string& name, const std::string& title, glm::vec2 size) {
    GameObject& shade = HudBuilder::FullScreen(canvas, name, HudStyle::kShade).gameObject();
    // The box has to be the first child created under the shade, because boxOf finds it by
    // position and not by name.
    GameObject& box = HudBuilder::Box(shade, name + "Box", kCentre, {0, 0}, size, kInk).gameObject();
    HudStyle::Title(HudBuilder::TermLabel(box, name + "Title", kTop, {0, -50}, {size.x - 120, 80}, title, 52, kGold));
    Ref<GameObject> shadeRef = &shade;
    HudBuilder::Button(box, name + "CloseBtn", kTopRight, {-20, -20}, {90, 80}, "X", HudStyle::kClose)
        .onClick.bindPersistent([shadeRef] {
            if (GameObject* o = shadeRef.get()) o->setActive(false);
        });
    // The shade is returned still active. Callers fill the box and pass the shade through hidden()
    // themselves; without that step the panel would be open when the scene starts.
    return shade;
}

// Works only on a shade that modal() built: it takes the first child without checking that there
// is one. It reads the child list, so it also works after the shade has been hidden.
GameObject& boxOf(GameObject& shade) {
    return shade.transform().children().front()->gameObject();
}

// Builds the progress screen and fills in the three fields of the given Loading_Manager that refer
// to it. The menu and the shop each call it with their own manager and canvas.
void loadingPanel(GameObject& canvas, Loading_Manager& lm) {
    GameObject& panel = HudBuilder::FullScreen(canvas, "Loading_Panel", kNight).gameObject();
    cardFan(panel, {0, 120}, 0.9f);
    HudBuilder::TermLabel(panel, "LoadingText", kCentre, {0, -60}, {800, 80}, "LOADING...", 52, kCream);
    HudBuilder::Panel(panel, "ProgressTrack", kCentre, {0, -150}, {620, 34}, {0.2f, 0.22f, 0.3f, 1});
    ui::Image& fill = HudBuilder::Panel(panel, "ProgressFill", kCentre, {-300, -150}, {0, 22}, kGold);
    // The pivot is moved to the middle of the left edge so that the bar grows to the right only;
    // with a centred pivot it would spread both ways. The track is 620 wide and runs from -310 to
    // 310, and the fill starts at -300, so a width of 600 would leave a margin of 10 at both ends.
    ui::Element::of(fill.gameObject()).pivot = {0, 0.5f};
    lm.progressFill = &ui::Element::of(fill.gameObject());
    lm.progressText = &HudBuilder::Label(panel, "ProgressText", kCentre, {0, -210}, {300, 60}, "0%", 36);
    lm.Loading_Panel = &hidden(panel);
}

}  // namespace

// Builds one promotion cell and returns its root. Unlike the helpers around it, it is outside the
// anonymous namespaces and so can be called from other source files. The cell has the same 280 by
// 230 size as a level button, so both fit the same grid.
GameObject& buildLevelAdEntry(GameObject& content, const std::string& name) {
    // Woken once whole (also when added to a running scene), so the handler finds its view.
    Engine::ConstructionScope building(content.scene().engine());
    GameObject& entry = HudBuilder::Node(content, name, kCentre, {0, 0}, {280, 230});
    // The handler first: it wakes before the view and takes the entry out until the view shows.
    entry.addComponent<LevelsAdsHandler>();
    auto& v = entry.addComponent<CrossPromoController>();
    v.inHouse = CrossPromoController::InHouse::LevelAd;
    v.UseOldFile = true;  // its descriptor copy is kept between runs
    v.ShowAdOnStart = true;
    ui::Image& window = HudBuilder::Box(entry, name + "Window", kCentre, {0, 0}, {280, 230}, kInk);
    window.element().stretch();
    // Only the window inside is hidden here. The entry itself stays active, so that its handler
    // and view can wake.
    v.PromoWindow = &hidden(window.gameObject());
    // The picture (or the video's texture) over the store button.
    GameObject& frame = HudBuilder::Node(window.gameObject(), name + "Frame", kTop, {0, -12}, {146, 146});
    ui::Image& pic = HudBuilder::Panel(frame, name + "Image", kCentre, {0, 0}, {146, 146}, {1, 1, 1, 1});
    pic.element().stretch();
    pic.preserveAspect = true;
    v.PromoImage = &pic;
    // The video surface is a child of the picture and stretched over it, so both share one frame.
    // It starts hidden, leaving the still picture as the default.
    GameObject& surface = content.scene().createObject("VideoSurface", &pic.transform());
    ui::Element::of(surface).stretch();
    surface.addComponent<ui::Image>().preserveAspect = true;
    v.VideoSurface = &hidden(surface);
    ui::Button& install = HudBuilder::Button(window.gameObject(), name + "Install", kBottom, {0, 34},
                                             {220, 50}, "Install", kGreen);
    HudBuilder::LabelOf(install)->fontSize = 28;
    v.PlayBtn = &install;
    ui::Image& badge =
        HudBuilder::Panel(window.gameObject(), name + "Badge", {0, 1}, {10, -10}, {56, 32}, kGold);
    HudBuilder::TermLabel(badge.gameObject(), name + "BadgeText", kCentre, {0, 0}, {56, 32}, "Ad", 22,
                          {0.1f, 0.1f, 0.1f, 1});
    return entry;
}

namespace {

// Builds the level list with its buttons, leaves the panel hidden and hands it back through
// panelOut, so the caller can open it from a button of its own.
void levelSelection(Scene& s, GameObject& canvas, Ref<GameObject>& panelOut) {
    GameObject& panel = HudBuilder::FullScreen(canvas, "LevelSelection", kNight).gameObject();
    auto& sel = panel.addComponent<LevelSelection>();
    HudBuilder::TermLabel(panel, "LevelsTitle", kTop, {0, -70}, {900, 90}, "SELECT LEVEL", 64, kGold);
    HudBuilder::Box(panel, "CashBack", kTopRight, {-170, -60}, {300, 70}, kInk);
    sel.cashText =
        &HudBuilder::Label(panel, "LevelCashText", kTopRight, {-170, -60}, {280, 70}, "0", 40, kGold);
    Ref<LevelSelection> ref = &sel;
    // The levels scroll in rows of three between the title and the bottom buttons; the in-house
    // promotions sit among them (after every second level), each out of the list until it shows.
    ui::ScrollView& list = ui::UiBuilder::scrollView(ui::Element::of(panel), "LevelList");
    list.element().place(kCentre, {0, 5}, {1120, 720});
    GameObject& content = list.content->gameObject();
    auto& grid = content.addComponent<ui::GridLayout>();
    // Three cells and two gaps are 3 * 280 + 2 * 50 = 940 wide, which fits the list's 1120. Six
    // levels and three promotions make three rows, 3 * 230 + 2 * 40 = 770 high, more than the
    // list's 720, so it has to scroll. With no promotion showing, two rows of 500 fit.
    grid.columns = 3;
    grid.cellSize = {280, 230};
    grid.spacing = {50, 40};
    grid.padding = {20, 20};
    // Must stay at 4 or more, because the video button below is attached to levels[3] without a
    // bounds check.
    constexpr int kLevels = 6;
    for (int i = 0; i < kLevels; ++i) {
        ui::Button& b = HudBuilder::Button(content, "Level_" + std::to_string(i + 1), kCentre, {0, 0},
                                           {280, 230}, "", kButton);
        HudBuilder::LabelOf(b)->text = std::to_string(i + 1);
        HudBuilder::LabelOf(b)->fontSize = 90;
        // Each level starts closed, with its lock showing. Nothing in this function opens one;
        // that is left to LevelSelection, which receives the buttons and locks.
        b.interactable = false;
        GameObject& mark =
            HudBuilder::Panel(b.gameObject(), "Selected", kBottom, {0, 14}, {200, 12}, kGold).gameObject();
        mark.getComponent<ui::Image>()->raycastTarget = false;
        // selectedMarks, levels and lockImgs each get exactly one entry per pass, so the same
        // index means the same level in all three. Skipping a push for one level would shift the
        // later ones.
        sel.selectedMarks.push_back(&hidden(mark));
        GameObject& lock = HudBuilder::Panel(b.gameObject(), "Lock", kCentre, {0, 0}, {280, 230},
                                             {0.05f, 0.05f, 0.08f, 0.6f})
                               .gameObject();
        HudBuilder::Panel(lock, "LockBody", kCentre, {0, 60}, {70, 56}, {0.75f, 0.75f, 0.8f, 1})
            .raycastTarget = false;
        HudBuilder::Panel(lock, "LockShackle", kCentre, {0, 104}, {44, 40}, {0.55f, 0.55f, 0.6f, 1})
            .raycastTarget = false;
        // The lock covers the whole button. With raycasts off on it and its parts, it is only
        // drawn and does not take taps meant for the button beneath.
        lock.getComponent<ui::Image>()->raycastTarget = false;
        // The index is captured by value and counts from zero, so the button labelled 1 selects
        // level 0.
        b.onClick.bindPersistent([ref, i] {
            if (LevelSelection* l = ref.get()) l->SelectLevel(i);
        });
        sel.levels.push_back(&b);
        sel.lockImgs.push_back(&lock);
        // Odd indices 1, 3 and 5 add LevelAd1, LevelAd2 and LevelAd3 after the second, fourth and
        // sixth level. They join the grid but not sel.levels, so level indices are unaffected.
        if (i % 2 == 1) buildLevelAdEntry(content, "LevelAd" + std::to_string(i / 2 + 1));
    }
    // The video button sits on the first locked level; it opens one more level.
    ui::Button& video =
        HudBuilder::Button(panel, "LevelVideoBtn", kCentre, {0, 0}, {220, 60}, "UNLOCK", kGreen);
    video.onClick.bindPersistent([ref] {
        if (LevelSelection* l = ref.get()) l->Levels_Video_Btn();
    });
    ui::Button* fourth = sel.levels[3].get();
    // Once it is a child of the fourth level's button, the video button scrolls along with it. Its
    // local position is then zeroed to drop any offset from its first place on the panel.
    video.transform().setParent(&fourth->transform(), false);
    video.transform().localPosition = glm::vec3(0);
    sel.levelVideoBtn = &video.gameObject();
    HudBuilder::Button(panel, "BackBtn", kBottomLeft, {170, 80}, {260, 90}, "BACK")
        .onClick.bindPersistent([ref] {
            if (LevelSelection* l = ref.get()) l->Back();
        });
    HudBuilder::Button(panel, "NextBtn", kBottomRight, {-170, 80}, {260, 90}, "NEXT", kGreen)
        .onClick.bindPersistent([ref] {
            if (LevelSelection* l = ref.get()) l->Next();
        });
    HudBuilder::Button(panel, "LevelAddCoinsBtn", kTopRight, {-400, -60}, {130, 70}, "+100", kGreen)
        .onClick.bindPersistent([ref] {
            if (LevelSelection* l = ref.get()) l->AddCoins();
        });
    panelOut = &hidden(panel);
    (void)s;
}
}  // namespace

// A title card with nothing to press. The Splash component gets only its delay here and handles
// whatever follows.
void buildSplashScene(Scene& s) {
    camera(s);
    GameObject& canvas = HudBuilder::Canvas(s, "SplashCanvas", 0, false);
    GameObject& back = HudBuilder::FullScreen(canvas, "TitleCard", kNight).gameObject();
    cardFan(back, {0, 150}, 1.2f);
    HudBuilder::Label(back, "Title", kCentre, {0, -80}, {1200, 150}, "QUILLMART", 130, kGold);
    HudBuilder::TermLabel(back, "Subtitle", kCentre, {0, -180}, {1200, 70}, "Trading Card Shop", 48, kCream);
    s.createObject("Splash").addComponent<Splash>().delay = kSplashSeconds;
}

void buildMainMenuScene(Scene& s) {
    camera(s);
    GameObject& managers = s.createObject("MenuManagers");
    music(s, managers);
    auto& menu = managers.addComponent<MainMenu>();
    auto& lm = managers.addComponent<Loading_Manager>();
    auto& ps = managers.addComponent<Performance_Setting>();
    // The promotion videos the level list's promotions may play ("DescriptorUrl" + "Video.json").
    managers.addComponent<IH_VideoAdsManager>().FetchOnStart = true;
    Ref<MainMenu> m = &menu;
    // Connects a button to a MainMenu method given as a member pointer. It returns the button's
    // address, so the caller can also store the button, as with loadBtn, or go on building on it,
    // as with the sound button.
    auto bind = [m](ui::Button& b, void (MainMenu::*op)()) {
        b.onClick.bindPersistent([m, op] {
            if (MainMenu* mm = m.get()) (mm->*op)();
        });
        return &b;
    };

    GameObject& canvas = HudBuilder::Canvas(s, "MenuCanvas", 0, true);
    GameObject& back = HudBuilder::FullScreen(canvas, "MenuBack", kNight).gameObject();
    cardFan(back, {-330, 90}, 1.3f);
    HudBuilder::Label(back, "Title", kCentre, {-330, -150}, {700, 120}, "QUILLMART", 100, kGold);
    HudBuilder::TermLabel(back, "Subtitle", kCentre, {-330, -235}, {700, 60}, "Trading Card Shop", 40,
                          kCream);

    // The big buttons, right of the title.
    bind(HudBuilder::Button(back, "PlayBtn", kCentre, {380, 170}, {440, 120}, "PLAY", kGreen),
         &MainMenu::Play);
    menu.loadBtn = bind(HudBuilder::Button(back, "ContinueBtn", kCentre, {380, 30}, {440, 100}, "CONTINUE"),
                        &MainMenu::LoadGame);
    bind(HudBuilder::Button(back, "SettingsBtn", kCentre, {380, -100}, {440, 100}, "SETTINGS"),
         &MainMenu::Settings);
    bind(HudBuilder::Button(back, "RateUsBtn", kCentre, {380, -230}, {440, 100}, "RATE US"),
         &MainMenu::RateUs);

    // The small buttons along the bottom and the cash at the top.
    bind(HudBuilder::Button(back, "MoreGamesBtn", kBottomLeft, {150, 70}, {260, 80}, "MORE GAMES"),
         &MainMenu::MoreGames);
    bind(HudBuilder::Button(back, "PrivacyBtn", kBottomLeft, {430, 70}, {260, 80}, "PRIVACY"),
         &MainMenu::Privacy);
    ui::Button& sound = *bind(HudBuilder::Button(back, "SoundBtn", kBottomRight, {-90, 70}, {120, 80}, ""),
                              &MainMenu::SoundOnOff);
    // The button's own label is switched off because two separate labels, ON and OFF, take its
    // place.
    HudBuilder::LabelOf(sound)->gameObject().setActive(false);
    GameObject& on =
        HudBuilder::Label(sound.gameObject(), "SoundOn", kCentre, {0, 0}, {120, 80}, "ON", 32).gameObject();
    GameObject& off = HudBuilder::Label(sound.gameObject(), "SoundOff", kCentre, {0, 0}, {120, 80}, "OFF", 32,
                                        {1, 0.5f, 0.5f, 1})
                          .gameObject();
    // The order matters to whoever indexes this list: entry 0 is the ON label and entry 1 the OFF
    // label. ON is the one showing at first.
    menu.soundOnOff = {&on, &hidden(off)};
    HudBuilder::Panel(back, "CashBack", kTopRight, {-200, -60}, {300, 70}, kInk);
    menu.cashText =
        &HudBuilder::Label(back, "CashText", kTopRight, {-200, -60}, {280, 70}, "0.00", 40, kGold);
    bind(HudBuilder::Button(back, "AddCoinsBtn", kTopRight, {-430, -60}, {130, 70}, "+100", kGreen),
         &MainMenu::AddCoins);

    // Continue or start anew (Play with a finished tutorial); the new game goes to the levels.
    GameObject& prompt = modal(canvas, "PromptPanel", "CONTINUE YOUR SHOP?", {900, 520});
    bind(HudBuilder::Button(boxOf(prompt), "PromptContinueBtn", kCentre, {0, 40}, {600, 110}, "CONTINUE",
                            kGreen),
         &MainMenu::LoadGame);
    menu.promptPanel = &hidden(prompt);

    bind(HudBuilder::Button(boxOf(prompt), "PromptNewGameBtn", kCentre, {0, -110}, {600, 110}, "NEW GAME"),
         &MainMenu::NewGame);

    Ref<GameObject> levels;
    // Has to run before the LEVELS button is wired: that handler copies the Ref when it is
    // created, so a panel assigned later would never reach it.
    levelSelection(s, canvas, levels);
    // This button opens a panel and calls no MainMenu method, so it does not go through bind and
    // plays the click sound itself.
    HudBuilder::Button(back, "LevelsBtn", kCentre, {380, -360}, {440, 100}, "LEVELS")
        .onClick.bindPersistent([levels] {
            if (MusicManager* mm = MusicManager::Instance()) mm->BtnClickSound();
            if (GameObject* l = levels.get()) l->setActive(true);
        });

    // Settings: the language list (and the first start's language question, the same panel).
    GameObject& settings = modal(canvas, "SettingPanel", "SETTINGS", {1000, 640});
    GameObject& list = HudBuilder::Node(boxOf(settings), "LanguagePanel", kTopLeft, {60, -200}, {880, 330});
    HudBuilder::TermLabel(boxOf(settings), "LanguageLabel", kTopLeft, {60, -130}, {400, 70}, "Language", 40)
        .alignment = ui::TextAlign::MiddleLeft;
    HudBuilder::LanguageButtons(s, list);
    ps.settingPanel = &hidden(settings);

    GameObject& language = modal(canvas, "LanguagePanelFirst", "Language", {1000, 420});
    GameObject& firstList =
        HudBuilder::Node(boxOf(language), "LanguageList", kTopLeft, {60, -150}, {880, 220});
    // The language buttons are built a second time for this panel, since an element has one parent
    // and cannot sit in both panels.
    HudBuilder::LanguageButtons(s, firstList);
    ps.languagePanel = &hidden(language);

    // The loading panel has its own canvas with order 20, against 0 for the menu canvas, to keep
    // it above the menu and its pop-ups.
    loadingPanel(HudBuilder::Canvas(s, "LoadingCanvas", 20, false), lm);
}

namespace {
// The shop's own loading screen, over everything (the pause panel's restart and home go through it).
void buildShopLoadingScreen(Scene& s) {
    GameObject& holder = s.createObject("ShopLoading");
    auto& lm = holder.addComponent<Loading_Manager>();
    loadingPanel(HudBuilder::Canvas(s, "LoadingCanvas", 40, false), lm);
    // Looks the shop's managers up by name, so the gameplay scene must already be built. If the
    // object or its UIManager is absent, the loading screen still exists but no scene change is
    // routed through it.
    GameObject* managers = s.find("Managers");
    UIManager* ui = managers ? managers->getComponent<UIManager>() : nullptr;
    if (!ui) return;
    Ref<Loading_Manager> ref = &lm;
    // UIManager only holds a function taking a scene name, so it needs no knowledge of
    // Loading_Manager. If the loading manager is gone, the call does nothing.
    ui->loadScene = [ref](const std::string& name) {
        if (Loading_Manager* l = ref.get()) l->Load_Scene(name);
    };
}
}  // namespace

// Registers a builder under each scene name; the splash and menu builders are plain functions,
// while the shop combines three.
void registerFlowScenes(Engine& engine) {
    engine.registerScene(kSplashSceneName, buildSplashScene);
    engine.registerScene(kMainMenuSceneName, buildMainMenuScene);
    // The shop with the story's activities and cut-scenes.
    engine.registerScene(kGameplaySceneName, [](Scene& s) {
        // This has to come first: buildActivities looks for the "HUD" object and
        // buildShopLoadingScreen for "Managers". Neither reports a failed search. The cut-scenes
        // would lose their captions and skip button, and the shop's scene changes would bypass the
        // loading screen.
        buildGameplayScene(s);
        buildActivities(s);
        buildShopLoadingScreen(s);
    });
}

}  // namespace qm
