/*
 * Drives the ad system by hand from panel buttons and shows its state as text. The request methods
 * go one of three ways: through the AddsCalling facade, straight to an IH_AdsManager slot, or
 * straight to AppLovinAdsManager; facade and adapter are looked up on each press, and a press does
 * nothing to one that is absent. start launches the routine that waits for the remote
 * configuration and then builds the checklist rows. The banner type is shared state in Adds, so
 * the toggle here also decides what later banner requests use.
 */
#include "game/ads/TWAdsTest.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AddIds.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdsProvider.h"
#include "game/ads/AppLovinAdsManager.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/NativeAdsController.h"

namespace qm {
namespace {

using Slot = IH_AdsManager::Slot;

const char* bannerName(Adds::BannerType t) {
    switch (t) {
        case Adds::BannerType::TopBanner:
            return "TopBanner";
        case Adds::BannerType::SmartBanner:
            return "SmartBanner";
        case Adds::BannerType::None:
            break;
    }
    return "None";
}

AddsCalling* facade() {
    return AddsCalling::Instance();
}

ui::Text* labelOf(ui::Button& b) {
    return b.gameObject().getComponentInChildren<ui::Text>(true);
}

}  // namespace

// The int is cast straight to Adds::BannerType; a value outside the enum falls through
// bannerName's switch and reads "None".
std::string TWAdsTest::BannerTypeLabel(int bannerType) {
    return std::string("Banner Type :  <color=green>") + bannerName(Adds::BannerType(bannerType)) +
           " </color>";
}

std::string TWAdsTest::NativeControllerLabel(bool enabled) {
    return enabled ? "Native Ads Controller :<color=\"green\"> Enabled </color>"
                   : "Native Ads Controller :<color=\"red\"> Disabled </color>";
}

// Checklist must be filled before this runs, because the rows are built once from what it holds at
// that moment.
void TWAdsTest::start() {
    startRoutine(StartRoutine());
    ShowChecklist();
}

Routine TWAdsTest::StartRoutine() {
    if (GameObject* o = engine().find("Banner Type"))
        if (ui::Text* t = o->getComponentInChildren<ui::Text>(true))
            if (Adds* a = Adds::Instance()) t->text = BannerTypeLabel(int(a->Banner));
    // Use() comes before JsonLink is read, here and in Show_AddIds, so the fields are taken only
    // after that call.
    AddIds::Use();
    // With no link there is nothing to wait for, so the routine ends here and the ids image keeps
    // the colour it had.
    if (AddIds::JsonLink.empty()) {
        if (ui::Text* t = JsonStatusText.get()) t->text = "<color=red>Json Link is Empty !</color>";
        co_return;
    }
    // There is no time limit: while the configuration has not loaded, the status text and the ids
    // image stay as they were. IdsMatched is read only after this wait.
    co_await until([] { return AdsProvider::Is_JsonLoaded; });
    if (ui::Text* t = JsonStatusText.get()) t->text = "<color=green>Json is Loaded !</color>";
    if (ui::Image* i = IdsMatchStatusText.get())
        i->color = AdsProvider::IdsMatched ? glm::vec4(0, 0.8f, 0.2f, 1) : glm::vec4(0.9f, 0.1f, 0.1f, 1);
}

// Facade requests ---------------------------------------------------------------------------------

void TWAdsTest::ShowBanner() {
    // The fail-over flag is set before the request so that it is in force during the call.
    // AppLovin_ShowBanner clears the same flag, so each of the two buttons sets the mode it needs,
    // whichever was pressed before.
    if (AddsCalling* f = facade()) f->ShowFailOverBanner = true, f->ShowBanner();
}

void TWAdsTest::HideBanner() {
    if (AddsCalling* f = facade()) f->HideBanner();
}

void TWAdsTest::Toggle_Banner_Type(ui::Button& pressed) {
    Adds* a = Adds::Instance();
    if (!a) return;
    // Any value but TopBanner becomes TopBanner, so None turns into TopBanner on the first press
    // and the toggle never returns to None.
    a->Banner = a->Banner == Adds::BannerType::TopBanner ? Adds::BannerType::SmartBanner
                                                         : Adds::BannerType::TopBanner;
    if (ui::Text* t = labelOf(pressed)) t->text = BannerTypeLabel(int(a->Banner));
}

void TWAdsTest::ShowInterstitial() {
    if (AddsCalling* f = facade()) f->ShowAds();
}

void TWAdsTest::ShowRewarded() {
    if (AddsCalling* f = facade()) f->ShowRewardedAds(nullptr);
}

void TWAdsTest::RateUs() {
    if (AddsCalling* f = facade()) f->ShowRating();
}

void TWAdsTest::NativeRating() {
    if (AddsCalling* f = facade()) f->ShowNativeRating();
}

void TWAdsTest::MoreGames() {
    if (AddsCalling* f = facade()) f->MoreGames();
}

void TWAdsTest::ShowNative() {
    // This flag belongs to native ads and is separate from the banner's; it stays set after the
    // call.
    if (AddsCalling* f = facade()) f->ShowFailOverNativeBanner = true, f->ShowNativeAd();
}

void TWAdsTest::NativeAdsController(ui::Button& pressed) {
    // The qm:: prefix is needed, since inside this class the plain name means the method and not
    // the component type. The component is looked up on the pressed button's own object, and
    // without one the press does nothing.
    auto* area = pressed.gameObject().getComponent<qm::NativeAdsController>();
    if (!area) return;
    area->setEnabled(!area->enabled());
    // The label is made from the state read back after the switch, so it shows what the component
    // now reports.
    if (ui::Text* t = labelOf(pressed)) t->text = NativeControllerLabel(area->enabled());
}

void TWAdsTest::HideNative() {
    IH_AdsManager::Hide(Slot::Native);
}

void TWAdsTest::ShowAppOpen() {
    if (AddsCalling* f = facade()) f->ShowAppOpenAd();
}

// In-house views ------------------------------------------------------------------------------------

void TWAdsTest::ShowInhouseAd() {
    IH_AdsManager::Show(Slot::InHouseAd);
}

void TWAdsTest::ShowInhouseAppOpen() {
    IH_AdsManager::Show(Slot::Big);
}

void TWAdsTest::ShowInhouseNative() {
    IH_AdsManager::Show(Slot::Native);
}

void TWAdsTest::ShowInhouseBanner() {
    Adds* a = Adds::Instance();
    if (!a) return;
    // The slot follows the shared banner type; with None neither line applies and nothing is
    // shown.
    if (a->Banner == Adds::BannerType::TopBanner) IH_AdsManager::Show(Slot::TopBanner);
    if (a->Banner == Adds::BannerType::SmartBanner) IH_AdsManager::Show(Slot::SmartBanner);
}

void TWAdsTest::ShowInhouseIcon() {
    IH_AdsManager::Show(Slot::Icon);
}

void TWAdsTest::HideInhouse() {
    // Either sign is enough: a view whose window is not active but whose IsShowing is still set is
    // hidden too.
    for (InHouseView* v : engine().findObjectsOfType<InHouseView>())
        if (v->windowActive() || v->IsShowing) v->HideInhouseAd();
}

// The ad settings as they stand -----------------------------------------------------------------------

void TWAdsTest::Show_AddIds() {
    if (GameObject* p = AddIdsPanel.get()) p->setActive(true);
    ui::ScrollView* view = IdsScrollview.get();
    ui::Element* content = view ? view->content.get() : nullptr;
    if (!content) return;
    // The children are gathered into a separate list first, so that destroying them cannot disturb
    // the list being walked. Clearing the old rows lets the panel be opened again without doubling
    // them.
    std::vector<GameObject*> old;
    for (Transform* c : content->gameObject().transform().children()) old.push_back(&c->gameObject());
    for (GameObject* o : old) engine().destroy(o);
    AddIds::Use();
    // Every static field in declaration order; the numbers keep their places but get no row.
    struct Field {
        const char* name;
        const std::string* value;
    };
    // The position in this array decides the row's place, and null marks a number. More entries
    // than kAddIdsFields do not compile; fewer leave null values at the end, which are skipped.
    const Field fields[kAddIdsFields] = {
        {"AppLovinInterstitialId", &AddIds::AppLovinInterstitialId},
        {"AppLovinRVId", &AddIds::AppLovinRVId},
        {"AppLovinBannerId", &AddIds::AppLovinBannerId},
        {"AppName", &AddIds::AppName},
        {"Package", &AddIds::Package},
        {"Version", &AddIds::Version},
        {"Bundle", nullptr},
        {"AppleAppID", &AddIds::AppleAppID},
        {"JsonLink", &AddIds::JsonLink},
        {"AdsMissCount", nullptr},
        {"PublicIpUrl", &AddIds::PublicIpUrl},
        {"GeoLookupUrl", &AddIds::GeoLookupUrl},
        {"StoreUrl", &AddIds::StoreUrl},
    };
    const ui::Text* look = RowTemplate.get();
    for (int i = 0; i < kAddIdsFields; ++i) {
        if (!fields[i].value) continue;
        // RowTemplate lends only its font size and colour; without it the size is 32 and the
        // colour is the builder's own.
        ui::Text& row = ui::UiBuilder::text(
            *content, std::string("IdRow_") + fields[i].name,
            std::string("- <color=#20FF00>") + fields[i].name + " </color> = " + *fields[i].value,
            look ? look->fontSize : 32);
        row.alignment = ui::TextAlign::MiddleLeft;
        if (look) row.color = look->color;
        // i counts the skipped numbers too: Bundle is index 6, so AppleAppID at index 7 sits at y
        // -700 and a gap shows at -600.
        row.element().place({0, 1}, {0, 1}, {20, -kRowHeight * float(i)}, {1500, kRowHeight});
    }
    // The height covers all 13 places, gaps included, which gives 1300. It is set before the
    // scroll position, which is relative to the content's size.
    content->sizeDelta.y = kRowHeight * float(kAddIdsFields);
    view->setVerticalNormalizedPosition(1);
}

// The mediation adapter directly ------------------------------------------------------------------------

void TWAdsTest::AppLovin_ShowBanner() {
    // The facade's fail-over is switched off first, so this button tries the adapter alone.
    if (AddsCalling* f = facade()) f->ShowFailOverBanner = false;
    if (AppLovinAdsManager* a = AppLovinAdsManager::Instance()) a->ShowBanner();
}

void TWAdsTest::AppLovin_HideBanner() {
    if (AppLovinAdsManager* a = AppLovinAdsManager::Instance()) a->HideBanner();
}

void TWAdsTest::AppLovin_LoadAds() {
    if (AppLovinAdsManager* a = AppLovinAdsManager::Instance()) a->LoadAds();
}

void TWAdsTest::ApplovinOpenDebugger() {
    if (AppLovinAdsManager* a = AppLovinAdsManager::Instance()) a->OpenDebugger();
}

void TWAdsTest::AppLovin_ShowInterstitial() {
    AppLovinAdsManager* a = AppLovinAdsManager::Instance();
    if (!a || !a->IsInterstitialLoaded()) {
        Log::info("ads", "Interstitial is not available");
        return;
    }
    // App-open ads are restricted just before the ad is shown, and only once it is known to be
    // loaded; a press that ends in the log line above leaves the facade untouched.
    if (AddsCalling* f = facade()) f->RestrictAppOpen();
    a->ShowInterstitial();
}

void TWAdsTest::AppLovin_ShowRewarded() {
    AppLovinAdsManager* a = AppLovinAdsManager::Instance();
    if (!a || !a->IsRewardedLoaded()) {
        Log::info("ads", "Rewarded video is not available");
        return;
    }
    // Same order as for the interstitial: loaded check, restriction, then the ad.
    if (AddsCalling* f = facade()) f->RestrictAppOpen();
    a->ShowRewarded();
}

// The checklist ---------------------------------------------------------------------------------------

void TWAdsTest::ShowChecklist() {
    // Rows are rebuilt from scratch, so a second call after a change to Checklist shows the new
    // state without leftovers.
    GameObject* root = ChecklistContent.get();
    if (!root) return;
    std::vector<GameObject*> old;
    for (Transform* c : root->transform().children()) old.push_back(&c->gameObject());
    for (GameObject* o : old) engine().destroy(o);
    ui::Element& parent = ui::Element::of(*root);
    int row = 0;
    for (const ToDoList::TextObject& item : Checklist.textList) {
        if (!item.show) continue;
        const bool done = item.state == ToDoList::TextObject::State::Done;
        ui::Text& t = ui::UiBuilder::text(
            parent, "TodoRow_" + std::to_string(row),
            std::string(done ? "<color=green>[x]</color> " : "<color=orange>[ ]</color> ") + item.s, 26);
        t.alignment = ui::TextAlign::MiddleLeft;
        // row counts only the items shown, so hidden ones leave no gap: with the second of three
        // items hidden, the third becomes row 1 at y -50 - 60 = -110.
        t.element().place({0, 1}, {0, 1}, {10, -50.0f * float(row) - 60}, {640, 48});
        ++row;
    }
}

}  // namespace qm
