#pragma once
// Our ad mediation SDK: interstitials, rewarded videos and banners served by an ad server whose
// address is the "AdServerUrl" setting. The server answers an inventory (which ad units it
// fills, with which creatives) and the creatives' pictures; everything travels through the Http
// service, so no call here ever waits for the network. No address, no answer, an error answer or
// an empty inventory are all "no fill": loads fail with an error and callers take their no-ads
// path.
//
// Full-screen ads are UI views on their own top canvas ("AdView": the picture, a countdown text
// "AdCountdown" and a close button "AdClose" that appears when the countdown ends; a rewarded
// ad's reward is granted only after the whole countdown). Banners are strips ("AdBanner") at the
// position asked. Both are drawn by the ordinary UI drawer. Countdowns run in real time.
//
// Every event carries the ad unit id. Events fire from the frame's update, never from inside the
// call that caused them (a show that fails reports it in the next update).
//
// The SDK key is sent to the server in a request header; it is never logged or shown.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/RectF.h"

namespace qm {

class Engine;
class GameObject;

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* toString(AdFormat f);

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// What the SDK knows about a served ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string creativeId;
    std::string networkName;  // the inventory's name for the source, e.g. "Quillmart House"
    double revenue = 0;       // dollars per impression, as the inventory states
    long latencyMillis = 0;   // from the load request to its outcome
};

struct AdError {
    enum Code {
        NoFill = 204,          // nothing to show for this unit (no server, empty inventory ...)
        NotInitialized = -1,   // loaded before initialize()
        NetworkError = -1009,  // the server could not be reached or answered badly
        InvalidResponse = -1010,
        NotReady = -24,        // show without a loaded ad
        AlreadyShowing = -23,  // show while another full-screen ad is on screen
    };
    int code = NoFill;
    std::string message;  // one line, no key, no query string
    long latencyMillis = 0;
};

struct AdReward {
    std::string label;  // "coins", as the inventory states
    int amount = 0;
};

// The event set of one ad format.
struct AdEvents {
    Event<const AdInfo&> onLoaded;
    Event<const std::string& /*adUnitId*/, const AdError&> onLoadFailed;
    Event<const AdInfo&> onDisplayed;
    Event<const AdInfo&, const AdError&> onDisplayFailed;
    Event<const AdInfo&> onHidden;  // a full-screen ad closed
    Event<const AdInfo&> onClicked;
    Event<const AdInfo&> onRevenuePaid;
    Event<const AdInfo&, const AdReward&> onRewardReceived;  // rewarded only
    Event<const AdInfo&> onExpanded;                         // banner only (never fired today)
    Event<const AdInfo&> onCollapsed;                        // banner only (never fired today)
};

class AdSdk : public System {
public:
    explicit AdSdk(Engine& engine);
    ~AdSdk() override;

    // Set-up ------------------------------------------------------------------------------
    void setSdkKey(std::string key);  // never logged
    // The ad server's base address; without a call, initialize() reads "AdServerUrl" from the
    // settings. Empty means no server (every load ends in no fill).
    void setServerUrl(std::string url);
    const std::string& serverUrl() const { return serverUrl_; }
    // Starts fetching the inventory and fires onInitialized in a later update (also when the
    // inventory could not be had: the SDK is then up and fills nothing). A second call does
    // nothing.
    void initialize();
    bool isInitialized() const { return initialized_; }
    Event<> onInitialized;

    // Full-screen ads ---------------------------------------------------------------------
    // load: fetches an ad for the unit (inventory, then the creative); onLoaded or onLoadFailed.
    // A load while one is under way or an ad is ready for the unit does nothing.
    void loadInterstitial(const std::string& adUnitId);
    bool isInterstitialReady(const std::string& adUnitId) const;
    // Shows the ready ad: onDisplayed, then onHidden when the player closes it. Without a ready
    // ad, onDisplayFailed (NotReady). The ad is used up by its show.
    void showInterstitial(const std::string& adUnitId);

    void loadRewardedAd(const std::string& adUnitId);
    bool isRewardedAdReady(const std::string& adUnitId) const;
    // As showInterstitial; onRewardReceived fires once the countdown has run out, before the
    // close button appears. Closed early (closeFullScreenAd) grants nothing.
    void showRewardedAd(const std::string& adUnitId);

    // Banners -----------------------------------------------------------------------------
    // create: makes the banner (hidden) and loads its creative; onLoaded/onLoadFailed on the
    // banner events. A second create for the same unit replaces the first.
    void createBanner(const std::string& adUnitId, BannerPosition position);
    // Width in canvas units (reference 1280x720); 0 (the default) is the full screen width.
    void setBannerWidth(const std::string& adUnitId, float width);
    // "adaptive_banner" = "true": the strip's height follows the screen (full width).
    void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);
    bool bannerExists(const std::string& adUnitId) const;
    bool bannerVisible(const std::string& adUnitId) const;  // shown and its creative loaded
    // Where the banner covers the window (pixels, origin top-left); empty while it is not visible.
    ui::RectF bannerScreenRect(const std::string& adUnitId) const;

    // Tools -------------------------------------------------------------------------------
    // A small window listing the server, the inventory and the state of every unit ("AdDebugger";
    // a second call closes it).
    void showMediationDebugger();
    bool mediationDebuggerShown() const;

    // The full-screen view on screen, if any (its children "AdCreative", "AdCountdown",
    // "AdClose").
    GameObject* fullScreenView() const;
    bool fullScreenAdShowing() const { return fullScreenView() != nullptr; }
    // Real seconds left on the shown ad's countdown (0 when none or run out).
    float countdownRemaining() const;
    // What pressing the close button does, also before it appears (a player leaving the ad, e.g.
    // with the back key): the view goes, onHidden fires, a rewarded ad not watched to the end
    // grants nothing.
    void closeFullScreenAd();

    // Events by format.
    AdEvents interstitial;
    AdEvents rewarded;
    AdEvents banner;

    // Inventory as last fetched: how many ad units the server fills (0 before an answer).
    std::size_t inventoryUnitCount() const;

    void update(float dt) override;

    struct Impl;

private:
    Engine& engine_;
    std::string serverUrl_;
    bool serverUrlSet_ = false;
    bool initialized_ = false;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm
