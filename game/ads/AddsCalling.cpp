/*
 * Tries ads in a fixed order for an interstitial or rewarded request: the loaded mediation ad of
 * the wanted kind, then the other kind, then an in-house view while LoadAds() is asked for more.
 * RestrictAppOpen() comes first on these paths and closes CanShowAppOpen, the gate that app-open
 * ads check; InHouseAds() and AppOpenState() can open it again. A resume of the app runs from the
 * focus listener through a short delay to ShowAppOpenAd(), which does nothing while the Show_Ads
 * preference, set by ShowAds(), is 0.
 */
#include "game/ads/AddsCalling.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/device/AppFocus.h"
#include "engine/device/UrlOpener.h"
#include "game/ads/AddIds.h"
#include "game/ads/Adds.h"
#include "game/ads/AppLovinAdsManager.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/LevelsAdsHandler.h"

namespace qm {

using Slot = IH_AdsManager::Slot;

AddsCalling* AddsCalling::Instance() {
    return InstanceSlot<AddsCalling>::get();
}

void AddsCalling::ResetRun() {
    Reward.removeAllListeners();
    onGamePaused.removeAllListeners();
    callCount = 0;
}

void AddsCalling::awake() {
    InstanceSlot<AddsCalling>::setIfEmpty(this);
}

void AddsCalling::start() {
    _AppLovinAdsManager = AppLovinAdsManager::Instance();
}

void AddsCalling::onEnable() {
    focusListener_ =
        engine().service<AppFocus>().onPause.addListener([this](bool paused) { OnApplicationPause(paused); });
}

void AddsCalling::onDisable() {
    if (AppFocus* f = engine().findService<AppFocus>()) f->onPause.removeListener(focusListener_);
}

// Falls back to the current instance while the stored reference is empty, as it is before start()
// has run. The result may still be null, so callers check it.
AppLovinAdsManager* AddsCalling::adapter() const {
    if (AppLovinAdsManager* a = _AppLovinAdsManager.get()) return a;
    return AppLovinAdsManager::Instance();
}

// Without a settings component ads count as enabled; only an explicit Yes in DisableAds turns them
// off.
bool AddsCalling::adsEnabled() const {
    Adds* a = Adds::Instance();
    return !a || a->DisableAds == Adds::Status::No;
}

bool AddsCalling::InhouseDisabled() const {
    Adds* a = Adds::Instance();
    return a && a->DisableInhouse == Adds::Status::Yes;
}

// Requests -----------------------------------------------------------------------------------

void AddsCalling::ShowAds() {
    if (!adsEnabled()) return;
    // Set before the every-other check, so a request skipped by the share still unlocks app-open
    // ads.
    if (Prefs::getInt("Show_Ads") == 0) Prefs::setInt("Show_Ads", 1);
    if (Adds* a = Adds::Instance(); a && a->Ads == Adds::AdsPercentage::P50) {
        // Every other request of the run goes ahead: the 1st, 3rd, 5th ...
        if (++callCount % 2 == 0) return;
    }
    InterstitialAds();
}

void AddsCalling::ShowInAppsAdds() {
    if (adsEnabled()) InterstitialAds();
}

void AddsCalling::ShowRewardedAds(std::function<void()> m_Reward) {
    if (m_Reward) {
        Reward.removeAllListeners();
        Reward.addListener(std::move(m_Reward));
    }
    RewardedAds();
}

void AddsCalling::ClaimReward() {
    if (Reward.listenerCount() == 0 && Reward.persistentCount() == 0) return;
    // Emptied before it runs, so a callback that asks for another video cannot run twice.
    Event<> claimed = Reward;
    // A callback that stores a new reward puts it into this fresh event, where it waits for its
    // own claim instead of being wiped after the invoke.
    Reward = Event<>();
    claimed.invoke();
}

void AddsCalling::InterstitialAds() {
    RestrictAppOpen();
    AppLovinAdsManager* a = adapter();
    if (a && a->IsInterstitialLoaded()) {
        a->ShowInterstitial();
    } else if (a && a->IsRewardedLoaded()) {
        a->ShowRewarded();
    } else {
        if (a) a->LoadAds();
        InHouseAds();
    }
}

void AddsCalling::RewardedAds() {
    RestrictAppOpen();
    AppLovinAdsManager* a = adapter();
    if (a && a->IsRewardedLoaded()) {
        a->ShowRewarded();  // the reward runs when the SDK reports it earned
    } else if (a && a->IsInterstitialLoaded()) {
        a->ShowInterstitial();  // the callback stays stored
    } else {
        if (a) a->LoadAds();
        // With no video to play the reward is granted at once, before the in-house view comes up.
        ClaimReward();
        InHouseAds();
    }
}

void AddsCalling::InHouseAds() {
    HideBanner();
    IH_AdsManager::Show(Slot::InHouseAd);
    // Reopens the gate that RestrictAppOpen() closed. While the in-house view is up,
    // CanShowAppOpenAd() still refuses through its IsShowing check.
    CanShowAppOpen = true;
}

// Banners and native areas ---------------------------------------------------------------------

void AddsCalling::ShowBanner() {
    Adds* s = Adds::Instance();
    // The settings must exist here, although adsEnabled() passes without them, because the banner
    // kind is read from them.
    if (!adsEnabled() || !s || s->Banner == Adds::BannerType::None) return;
    if (AppLovinAdsManager* a = adapter()) a->ShowBanner();
}

void AddsCalling::HideBanner() {
    if (AppLovinAdsManager* a = adapter()) a->HideBanner();
    IH_AdsManager::Hide(Slot::TopBanner);
    IH_AdsManager::Hide(Slot::SmartBanner);
}

void AddsCalling::ShowInHouseBanner() {
    startRoutine(ShowingInHouseBanner());
}

Routine AddsCalling::ShowingInHouseBanner() {
    co_await waitReal(kInHouseDelaySeconds);
    // Both in-house slots are cleared first, so a changed setting cannot leave two banners up, and
    // kind None ends with no banner.
    HideBanner();
    Adds* s = Adds::Instance();
    if (!s) co_return;
    if (s->Banner == Adds::BannerType::TopBanner) IH_AdsManager::Show(Slot::TopBanner);
    if (s->Banner == Adds::BannerType::SmartBanner) IH_AdsManager::Show(Slot::SmartBanner);
}

void AddsCalling::ShowNativeAd() {
    if (adsEnabled() && CanShowNativeAd) startRoutine(ShowingInHouseNative());
}

void AddsCalling::ShowNativeInhouseAd() {
    startRoutine(ShowingInHouseNative());
}

Routine AddsCalling::ShowingInHouseNative() {
    co_await waitReal(kInHouseDelaySeconds);
    IH_AdsManager::Show(Slot::Native);
}

void AddsCalling::HideNativeBanner() {
    IH_AdsManager::Hide(Slot::Native);
}

void AddsCalling::HideAllAds() {
    HideBanner();
    HideNativeBanner();
    for (InHouseView* v : engine().findObjectsOfType<InHouseView>()) {
        v->HideInhouseAd();
        // Views that share an object with a LevelsAdsHandler are removed for good; the others are
        // only hidden.
        if (v->gameObject().getComponent<LevelsAdsHandler>()) engine().destroy(&v->gameObject());
    }
}

// App-open ads --------------------------------------------------------------------------------

void AddsCalling::OnApplicationPause(bool paused) {
    if (!paused) {
        // A second resume inside the delay restarts it: resumes at 0 s and 0.1 s give one attempt,
        // at about 0.35 s.
        if (appOpenRoutine_) stopRoutine(appOpenRoutine_);
        appOpenRoutine_ = startRoutine(AppOpenLater());
    }
    onGamePaused.invoke(paused);
}

Routine AddsCalling::AppOpenLater() {
    co_await waitReal(kAppOpenDelaySeconds);
    // Cleared once the wait is over, so a later resume does not try to stop a routine that has
    // already done its waiting.
    appOpenRoutine_ = 0;
    ShowAppOpenAd();
}

bool AddsCalling::CanShowAppOpenAd() const {
    IH_AdsManager* ih = IH_AdsManager::Instance();
    const bool fullScreenShowing = ih && (ih->IsShowing(Slot::InHouseAd) || ih->IsShowing(Slot::Big));
    return CanShowAppOpen && Prefs::getInt("Show_Ads") != 0 && !fullScreenShowing;
}

void AddsCalling::RestrictAppOpen() {
    CanShowAppOpen = false;
    IH_AdsManager::Hide(Slot::Big);
}

void AddsCalling::ShowAppOpenAd() {
    // Has to be checked before RestrictAppOpen(), which clears the flag that CanShowAppOpenAd()
    // reads.
    if (!adsEnabled() || !CanShowAppOpenAd()) return;
    RestrictAppOpen();
    IH_AdsManager::Hide(Slot::Big);
    startRoutine(SetTime());
    AppLovinAdsManager* a = adapter();
    if (a && a->IsInterstitialLoaded()) {
        a->ShowInterstitial();
        return;
    }
    if (a) a->LoadAds();
    if (!InhouseDisabled())
        IH_AdsManager::Show(Slot::Big);
    else if (engine().activeSceneName() != FirstSceneName)
        ShowNativeRating();
}

// Lifts a slowed or stopped game to normal speed for a moment: a recorded scale of 0 becomes 1 for
// half a real second, then 0 again. A scale of 1 or more is left as it is during the hold.
Routine AddsCalling::SetTime() {
    const float recorded = engine().time().timeScale;
    if (recorded < 1) engine().time().timeScale = 1;
    co_await waitReal(kTimeScaleHoldSeconds);
    engine().time().timeScale = recorded;
}

// Store page and rating -----------------------------------------------------------------------

void AddsCalling::OpenStorePage() {
    AddIds::Use();
    // StoreUrl has to end with its own separator, since the page name is appended directly.
    engine().service<UrlOpener>().open(AddIds::StoreUrl + "details?id=" + AddIds::Package);
}

void AddsCalling::ShowRating() {
    startRoutine(SetTime());
    OpenStorePage();
}

void AddsCalling::MoreGames() {
    OpenStorePage();
}

void AddsCalling::ShowNativeRating() {
    if (!NativeRatingPrompt) return;
    // An exception from the installed prompt ends here, so it cannot break the app-open path that
    // called it.
    try {
        NativeRatingPrompt();
    } catch (...) {
    }
}

// Repeating routine ---------------------------------------------------------------------------

RoutineId AddsCalling::RunFunctionForDuration(std::function<void()> m_Function, float duration, float Delay) {
    return startRoutine(Repeat(std::move(m_Function), duration, Delay));
}

// The callable is taken by value so that it lives in the routine across the waits. The time is
// tested before each call: duration 1 with delay 0.4 calls at about 0, 0.4 and 0.8 s and stops at
// 1.2, while duration 0 never calls.
Routine AddsCalling::Repeat(std::function<void()> fn, float duration, float delay) {
    const double start = engine().time().unscaledTime;
    while (engine().time().unscaledTime - start < duration) {
        if (fn) fn();
        co_await waitReal(delay);
    }
}

}  // namespace qm
