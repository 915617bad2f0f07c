/*
 * Builds a panel of ad test buttons from a table, together with a checklist and an ad settings
 * list, and hands the widgets to a TWAdsTest component that carries out the requests. Build runs
 * once per scene: it creates the canvas, fills the component's fields, turns table entries into
 * buttons and finally records the panel in builtPanel. The settings button reads that record when
 * clicked, so the two can be built in either order. Without QM_ADS_TEST_PANEL both entry points
 * return before creating anything.
 */
#include "game/scenes/AdsTestBuilder.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/Adds.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/TWAdsSafeArea.h"
#include "game/ads/TWAdsTest.h"
#include "game/scenes/HudBuilder.h"

namespace qm {
namespace {

constexpr glm::vec4 kBack{0.05f, 0.06f, 0.09f, 0.97f};
constexpr glm::vec4 kSdk{0.45f, 0.3f, 0.12f, 1};     // the mediation adapter's own buttons
constexpr glm::vec4 kFacade{0.15f, 0.4f, 0.72f, 1};  // requests through the facade
constexpr glm::vec4 kInhouse{0.2f, 0.5f, 0.32f, 1};  // the in-house views

// The panel of the scene being built, for the settings panel's button (built in the same scene).
Ref<GameObject>& builtPanel() {
    // One slot for the whole process, overwritten by the next Build. Being a Ref that is tested
    // before use, it may be empty: before the first Build a click on the settings button does
    // nothing.
    static Ref<GameObject> p;
    return p;
}

}  // namespace

// Decided at compile time, yet the panel code below is compiled in both cases, so it has to keep
// building even where the panel is switched off.
bool AdsTestBuilder::Enabled() {
#ifdef QM_ADS_TEST_PANEL
    return true;
#else
    return false;
#endif
}

TWAdsTest* AdsTestBuilder::Build(Scene& s) {
    if (!Enabled()) return nullptr;
    GameObject& canvas = HudBuilder::Canvas(s, "AdsTestCanvas", kCanvasOrder, false);
    // The shaded background is the root that gets shown and hidden. The safe area is a child of
    // it, so the shade still covers the whole screen when the content is fitted into a smaller
    // rectangle.
    GameObject& panel = HudBuilder::FullScreen(canvas, "AdsTestPanel", kBack).gameObject();
    // Everything sits inside the safe area (the component acts in portrait only).
    GameObject& safe = HudBuilder::Node(panel, "AdsTestSafeArea", kCentre, {0, 0}, {10, 10});
    // The {10, 10} size above is just a starting value; stretching makes the node follow its
    // parent.
    ui::Element::of(safe).stretch();
    safe.addComponent<TWAdsSafeArea>().Panel = &ui::Element::of(safe);
    auto& test = safe.addComponent<TWAdsTest>();
    // Click handlers hold Refs and test them on each press, because a handler must not rely on the
    // component still existing.
    Ref<TWAdsTest> t(&test);

    HudBuilder::Label(safe, "AdsTestTitle", kTopLeft, {40, -30}, {600, 70}, "Ads Test", 52).alignment =
        ui::TextAlign::MiddleLeft;
    test.JsonStatusText = &HudBuilder::Label(safe, "JsonStatusText", kTopLeft, {520, -30}, {520, 70}, "", 36);
    test.JsonStatusText->alignment = ui::TextAlign::MiddleLeft;
    auto& ids =
        HudBuilder::Panel(safe, "IdsMatchStatusText", kTopLeft, {1060, -45}, {40, 40}, {0.5f, 0.5f, 0.5f, 1});
    test.IdsMatchStatusText = &ids;
    HudBuilder::Label(safe, "IdsMatchLabel", kTopLeft, {1110, -30}, {260, 70}, "Ids matched", 32).alignment =
        ui::TextAlign::MiddleLeft;
    // The X captures the outer panel, not the safe area, so the shade goes away together with the
    // content. Hiding keeps the objects, which lets the settings button show the same panel again.
    Ref<GameObject> panelRef(&panel);
    HudBuilder::Button(safe, "AdsTestCloseBtn", kTopRight, {-30, -25}, {90, 80}, "X", {0.5f, 0.15f, 0.15f, 1})
        .onClick.bindPersistent([panelRef] {
            if (GameObject* p = panelRef.get()) p->setActive(false);
        });

    // One button per request, in three columns: facade, in-house views, the adapter itself.
    struct Entry {
        // Serves as the object's name and as the key for the two special cases in the loop below;
        // null marks an empty slot in the grid.
        const char* name;
        // Left empty for the two buttons whose text depends on a state and is filled in by the
        // loop.
        const char* label;
        glm::vec4 colour;
        // Gets the pressed button as well as the component, so that a toggle can work on the
        // button that triggered it.
        std::function<void(TWAdsTest&, ui::Button&)> run;
    };
    // Adapts a plain member function to the Entry signature by ignoring the button:
    // call(&TWAdsTest::ShowBanner) gives a function that runs p.ShowBanner(). Toggles need the
    // button and use their own lambdas instead.
    auto call = [](void (TWAdsTest::*op)()) { return [op](TWAdsTest& p, ui::Button&) { (p.*op)(); }; };
    // The sizes here are repeated as the loop limits 3 and 9 below, so a longer column means
    // changing both. Shorter columns are padded with null entries.
    const Entry columns[3][9] = {
        {
            {"ShowBanner", "Show Banner", kFacade, call(&TWAdsTest::ShowBanner)},
            {"HideBanner", "Hide Banner", kFacade, call(&TWAdsTest::HideBanner)},
            {"Banner Type", "", kFacade, [](TWAdsTest& p, ui::Button& b) { p.Toggle_Banner_Type(b); }},
            {"ShowInterstitial", "Show Interstitial", kFacade, call(&TWAdsTest::ShowInterstitial)},
            {"ShowRewarded", "Show Rewarded", kFacade, call(&TWAdsTest::ShowRewarded)},
            {"ShowAppOpen", "Show App Open", kFacade, call(&TWAdsTest::ShowAppOpen)},
            {"ReteUs", "Rate Us", kFacade, call(&TWAdsTest::RateUs)},
            {"NativeRating", "Native Rating", kFacade, call(&TWAdsTest::NativeRating)},
            {"MoreGames", "More Games", kFacade, call(&TWAdsTest::MoreGames)},
        },
        {
            {"ShowNative", "Show Native", kInhouse, call(&TWAdsTest::ShowNative)},
            {"NativeAdsController", "", kInhouse,
             [](TWAdsTest& p, ui::Button& b) { p.NativeAdsController(b); }},
            {"HideNative", "Hide Native", kInhouse, call(&TWAdsTest::HideNative)},
            {"ShowInhouseAd", "Show Inhouse Ad", kInhouse, call(&TWAdsTest::ShowInhouseAd)},
            {"ShowInhouseAppOpen", "Show Inhouse App Open", kInhouse, call(&TWAdsTest::ShowInhouseAppOpen)},
            {"ShowInhouseNative", "Show Inhouse Native", kInhouse, call(&TWAdsTest::ShowInhouseNative)},
            {"ShowInhouseBanner", "Show Inhouse Banner", kInhouse, call(&TWAdsTest::ShowInhouseBanner)},
            {"HideInhouse", "Hide Inhouse", kInhouse, call(&TWAdsTest::HideInhouse)},
            {"Show_AddIds", "Show Ad Settings", kInhouse, call(&TWAdsTest::Show_AddIds)},
        },
        {
            {"AppLovin_ShowBanner", "SDK Show Banner", kSdk, call(&TWAdsTest::AppLovin_ShowBanner)},
            {"AppLovin_HideBanner", "SDK Hide Banner", kSdk, call(&TWAdsTest::AppLovin_HideBanner)},
            {"AppLovin_LoadAds", "SDK Load Ads", kSdk, call(&TWAdsTest::AppLovin_LoadAds)},
            {"AppLovin_ShowInterstitial", "SDK Show Interstitial", kSdk,
             call(&TWAdsTest::AppLovin_ShowInterstitial)},
            {"AppLovin_ShowRewarded", "SDK Show Rewarded", kSdk, call(&TWAdsTest::AppLovin_ShowRewarded)},
            {"ApplovinOpenDebugger", "SDK Debugger", kSdk, call(&TWAdsTest::ApplovinOpenDebugger)},
            {"ShowInhouseIcon", "Show Inhouse Icon", kInhouse, call(&TWAdsTest::ShowInhouseIcon)},
            {nullptr, nullptr, {}, {}},
            {nullptr, nullptr, {}, {}},
        },
    };
    // Columns are 410 apart for buttons 390 wide (a gap of 20), rows 92 apart for a height of 78
    // (a gap of 14). Column 2, row 6 lands at x = 40 + 820 = 860 and y = -130 - 552 = -682.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 9; ++r) {
            const Entry& e = columns[c][r];
            // Has to come before the name is used: building a std::string from a null pointer is
            // undefined behaviour.
            if (!e.name) continue;
            ui::Button& b = HudBuilder::Button(safe, e.name, kTopLeft,
                                               {40.0f + 410.0f * float(c), -130.0f - 92.0f * float(r)},
                                               {390, 78}, "", e.colour);
            ui::Text* label = HudBuilder::LabelOf(b);
            label->fontSize = 28;
            label->text = e.label;
            // Wrapped in std::string to compare the characters; == on two const char pointers
            // would compare addresses.
            if (std::string(e.name) == "Banner Type")
                label->text = TWAdsTest::BannerTypeLabel(int(Adds::BannerType::None));
            if (std::string(e.name) == "NativeAdsController") {
                // The native-ad area this button switches; off until pressed.
                b.gameObject().addComponent<NativeAdsController>().setEnabled(false);
                label->text = TWAdsTest::NativeControllerLabel(false);
            }
            Ref<ui::Button> self(&b);
            // Copied, since the table is a local array that is gone by the time the button is
            // pressed.
            auto run = e.run;
            b.onClick.bindPersistent([t, self, run] {
                if (TWAdsTest* p = t.get())
                    if (ui::Button* pressed = self.get()) run(*p, *pressed);
            });
        }

    // The integration checklist, right of the buttons.
    auto& list = HudBuilder::Panel(safe, "ChecklistPanel", kTopRight, {-30, -130}, {640, 820},
                                   {0.1f, 0.11f, 0.15f, 1});
    // Loaded before the heading is made, because the label takes its text from the list's title.
    test.Checklist = ToDoList::Load(ToDoList::DefaultPath());
    HudBuilder::Label(list.gameObject(), "ChecklistTitle", kTopLeft, {10, -5}, {620, 50},
                      test.Checklist.title, 32, {1, 0.85f, 0.4f, 1})
        .alignment = ui::TextAlign::MiddleLeft;
    GameObject& rows = HudBuilder::Node(list.gameObject(), "ChecklistContent", kTopLeft, {0, 0}, {640, 820});
    test.ChecklistContent = &rows;

    // The ad settings list, over the buttons when asked for.
    auto& idsPanel =
        HudBuilder::Panel(safe, "AddIdsPanel", kTopLeft, {30, -120}, {1240, 840}, {0.08f, 0.09f, 0.12f, 1});
    test.AddIdsPanel = &idsPanel.gameObject();
    ui::ScrollView& scroll = ui::UiBuilder::scrollView(idsPanel.element(), "IdsScrollview");
    scroll.element().stretch(10, 10, 10, 90);
    test.IdsScrollview = &scroll;
    // A hidden sample row: its text size of 30 is set here, while the {10, 10} size is no real
    // layout.
    auto& row = HudBuilder::Label(idsPanel.gameObject(), "IdRowTemplate", kTopLeft, {0, 0}, {10, 10}, "", 30);
    row.gameObject().setActive(false);
    test.RowTemplate = &row;
    Ref<GameObject> idsRef(&idsPanel.gameObject());
    HudBuilder::Button(idsPanel.gameObject(), "AddIdsCloseBtn", kTopRight, {-10, -10}, {90, 70}, "X",
                       {0.5f, 0.15f, 0.15f, 1})
        .onClick.bindPersistent([idsRef] {
            if (GameObject* p = idsRef.get()) p->setActive(false);
        });
    // The list starts closed even when the panel itself opens at start.
    idsPanel.gameObject().setActive(false);

    // Recorded whether or not the panel starts visible, since a hidden panel is just what the
    // settings button has to find.
    builtPanel() = &panel;
    panel.setActive(TWAdsTest::OpenAtStart);
    return &test;
}

// Captures nothing and looks the panel up at click time. A Build that runs after this call is
// therefore still found, and after a rebuild the button opens the newest panel.
void AdsTestBuilder::SettingsButton(GameObject& settingsBox) {
    if (!Enabled()) return;
    HudBuilder::Button(settingsBox, "AdsTestBtn", kTopLeft, {20, -20}, {220, 80}, "Ads test",
                       {0.45f, 0.3f, 0.12f, 1})
        .onClick.bindPersistent([] {
            if (GameObject* p = builtPanel().get()) p->setActive(true);
        });
}

}  // namespace qm
