// The ads on screen in the real windowed game: the local ad server runs in this process, the
// data folder's settings.json points the game at it, and the shop is played through SDL's
// offscreen driver. The banner comes up by itself; an interstitial and a rewarded video are asked
// for through the facade as the game asks, and closed with real mouse clicks on their close
// buttons. Skipped when no GL context can be made.
//
// QM_PLAY_SHOTS=DIR saves banner.png, interstitial.png and rewarded.png at 1280x720.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/sdk/AdSdk.h"
#include "engine/ui/Element.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "tests/net/LocalAdServer.h"
#include "tests/play/RealMouse.h"
#include "tests/play/ShotTour.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

TEST(WindowedAds, BannerInterstitialAndRewardedOnScreenClosedWithTheMouse) {
    WindowedShop shop;
    LocalAdServer server(shop.data.dir / "adserver");
    ASSERT_TRUE(server.prepared()) << server.error;
    std::ofstream(shop.data.dir / "settings.json")
        << R"({"AdServerUrl": ")" << server.url("") << R"(", "JsonLink": ")" << server.url("/config.json")
        << R"(", "PublicIpUrl": "", "GeoLookupUrl": ""})";
    Settings::reload();
    AddIds::Reload();

    Engine& engine = shop.engine();
    AdSdk& sdk = engine.service<AdSdk>();
    int granted = 0;
    float frozenScale = 1;
    Window* window = nullptr;

    auto clickAt = [&](const char* name) {
        GameObject* o = sdk.fullScreenView();
        ui::Element* close = nullptr;
        if (o)
            for (Transform* c : o->transform().children())
                if (c->gameObject().name == name) close = &ui::Element::of(c->gameObject());
        if (!close) return;
        glm::vec2 at = close->screenRect().center();
        pushClick(*window, at);
    };
    auto closeShown = [&] {
        GameObject* v = sdk.fullScreenView();
        if (!v) return false;
        for (Transform* c : v->transform().children())
            if (c->gameObject().name == "AdClose") return c->gameObject().activeSelf();
        return false;
    };

    ShotTour tour(shop, {
        {"the banner is up and both full-screen ads are loaded", [] {},
         [&] {
             return sdk.bannerVisible(AddIds::AppLovinBannerId) &&
                    sdk.isInterstitialReady(AddIds::AppLovinInterstitialId) &&
                    sdk.isRewardedAdReady(AddIds::AppLovinRVId);
         },
         "banner.png"},
        {"an interstitial at a natural break freezes the shop", [&] { AddsCalling::Instance()->ShowAds(); },
         [&] {
             frozenScale = engine.time().timeScale;
             return sdk.fullScreenView() != nullptr;
         },
         "interstitial.png"},
        {"its close button appears after the countdown", [] {}, closeShown, ""},
        {"a click on it closes the ad and the shop runs again", [&] { clickAt("AdClose"); },
         [&] { return !sdk.fullScreenView() && engine.time().timeScale == 1.0f; }, ""},
        {"the rewarded video is loaded again", [] {},
         [&] { return sdk.isRewardedAdReady(AddIds::AppLovinRVId); }, ""},
        {"a rewarded video", [&] { AddsCalling::Instance()->ShowRewardedAds([&] { ++granted; }); },
         [&] { return sdk.fullScreenView() != nullptr; }, "rewarded.png"},
        {"watched to the end", [] {}, closeShown, ""},
        {"closed with the mouse", [&] { clickAt("AdClose"); }, [&] { return !sdk.fullScreenView(); }, ""},
    }, 0);

    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) {
        window = &w;
        return tour.frame(AddsCalling::Instance() != nullptr);
    };
    int code = shop.run(1280, 720, hooks);
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(tour.failure, "") << "this step did not finish: " << tour.failure;
    EXPECT_LT(frozenScale, 0.01f) << "the shop stood still under the interstitial";
    EXPECT_EQ(granted, 1) << "the watched video granted its reward once";
    Settings::reload();
    AddIds::Reload();
}

}  // namespace
