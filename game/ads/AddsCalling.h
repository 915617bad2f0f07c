#pragma once
// The ad facade: the one place that decides between a mediation ad and an in-house promotion.
// It applies the switches of the ad settings (ads off, every other interstitial), keeps the one
// stored reward callback of the run, shows an app-open ad when the app comes back to the front,
// and shows and hides banners and native areas. Every request returns at once and none reports
// whether an ad was shown. Until a facade exists, Instance() is null and every caller takes its
// own "No Ads" path.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qm {

class AppLovinAdsManager;

class AddsCalling : public Component {
public:
    // The first facade created wins; a later one does not replace it. Reads null once the
    // winning facade's object has been destroyed.
    static AddsCalling* Instance();

    // The stored reward callback of the run (handlers may also be added and removed).
    static inline Event<> Reward;
    // Raised with the paused flag whenever the app is paused or resumed.
    static inline Event<bool> onGamePaused;
    // Interstitial requests seen under the every-other share, this run.
    static inline int callCount = 0;
    // The first scene of the build: an app-open moment there never turns into the rating prompt.
    static inline std::string FirstSceneName = "Splash";
    // The rate-us prompt, installed by the services that own it; none: nothing is shown.
    static inline std::function<void()> NativeRatingPrompt;

    bool ShowFailOverBanner = true;        // in-house banner when the SDK banner fails to load
    bool ShowFailOverNativeBanner = true;  // set by the ads test panel
    bool CanShowNativeAd = false;          // a native-ad area is open
    bool CanShowAppOpen = true;            // gate for app-open ads
    Ref<AppLovinAdsManager> _AppLovinAdsManager;

    static constexpr float kAppOpenDelaySeconds = 0.25f;  // real time after a resume
    static constexpr float kTimeScaleHoldSeconds = 0.5f;  // real time
    static constexpr float kInHouseDelaySeconds = 0.1f;   // real time

    // Requests (virtual so tests can stand in for the whole facade) --------------------------
    // A full-screen ad at a natural break.
    virtual void ShowAds();
    // A rewarded video; a non-empty m_Reward replaces the stored callback.
    virtual void ShowRewardedAds(std::function<void()> m_Reward);
    // Opens the app's own store page.
    virtual void ShowRating();
    // Shows the banner the ad settings choose (none, top or adaptive).
    virtual void ShowBanner();

    void ShowInAppsAdds();
    void ClaimReward();
    void HideBanner();
    void ShowInHouseBanner();
    void ShowNativeAd();
    void ShowNativeInhouseAd();
    void HideNativeBanner();
    void HideAllAds();
    void ShowAppOpenAd();
    bool CanShowAppOpenAd() const;
    void RestrictAppOpen();
    void AppOpenState(bool status) { CanShowAppOpen = status; }
    bool InhouseDisabled() const;
    void MoreGames();
    void ShowNativeRating();
    // Calls m_Function at once and then every Delay real seconds until `duration` has passed.
    RoutineId RunFunctionForDuration(std::function<void()> m_Function, float duration, float Delay);

    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    // A new run for tests: no stored callback, the share counter at 0.
    static void ResetRun();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    AppLovinAdsManager* adapter() const;
    bool adsEnabled() const;
    void InterstitialAds();
    void RewardedAds();
    void InHouseAds();
    void OpenStorePage();
    Routine SetTime();
    Routine AppOpenLater();
    Routine ShowingInHouseBanner();
    Routine ShowingInHouseNative();
    Routine Repeat(std::function<void()> fn, float duration, float delay);
    RoutineId appOpenRoutine_ = 0;
    int focusListener_ = 0;
};

}  // namespace qm
