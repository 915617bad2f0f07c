// The in-house promotions on screen in the real windowed game, driven from the ads test panel
// with mouse clicks: the local ad server (in this process) serves its promoted apps, the shop
// opens with --ads-test, and each view is opened from the panel's buttons and closed with its
// own. Skipped when no GL context can be made.
//
// QM_PLAY_SHOTS=DIR saves ads-test.png, promo-banner.png, promo-smartbanner.png, promo-icon.png,
// promo-native.png, promo-appopen.png, promo-fullscreen.png and ads-settings.png at 1280x720.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/ads/AddIds.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/TWAdsTest.h"
#include "tests/net/LocalAdServer.h"
#include "tests/play/RealMouse.h"
#include "tests/play/ShotTour.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;
using Slot = IH_AdsManager::Slot;

TEST(WindowedPromotions, EveryInHouseViewOpenedFromTheTestPanelAndClosedWithTheMouse) {
    WindowedShop shop;
    LocalAdServer server(shop.data.dir / "adserver");
    ASSERT_TRUE(server.prepared()) << server.error;
    // Pictures only: the promotion videos have their own play test.
    std::filesystem::remove(server.dir / "promo" / "Video.json");
    // No ad server for the SDK: every request falls back to the in-house views.
    std::ofstream(shop.data.dir / "settings.json") << R"({"DescriptorUrl": ")" << server.url("/promo/")
                                                   << R"(", "PublicIpUrl": "", "GeoLookupUrl": ""})";
    Settings::reload();
    AddIds::Reload();
    TWAdsTest::OpenAtStart = true;

    Engine& engine = shop.engine();
    engine.service<UrlOpener>().setOpener("/bin/true");  // store pages are recorded, not opened
    Window* window = nullptr;

    auto click = [&](const std::string& name) {
        GameObject* o = engine.find(name);
        if (!o || !window) return;
        glm::vec2 at = ui::Element::of(*o).screenRect().center();
        pushClick(*window, at);
    };
    auto view = [&](Slot s) -> CrossPromoController* {
        IH_AdsManager* m = IH_AdsManager::Instance();
        return m ? dynamic_cast<CrossPromoController*>(m->view(s)) : nullptr;
    };
    auto showing = [&](Slot s) {
        CrossPromoController* v = view(s);
        return v && v->IsShowing && v->windowActive();
    };
    auto listed = [&] {
        for (Slot s : {Slot::TopBanner, Slot::Native, Slot::Big, Slot::InHouseAd, Slot::Icon})
            if (!view(s) || view(s)->Apps.size() < 3) return false;
        return true;
    };
    std::vector<std::string> store;

    ShotTour tour(shop, {
        {"the panel is up and every view has its three apps", [] {}, listed, "ads-test.png"},
        {"the in-house banner", [&] { click("ShowInhouseBanner"); }, [&] { return showing(Slot::TopBanner); },
         "promo-banner.png"},
        {"its Install button opens the app's store page", [&] { click("TopBannerInstall"); },
         [&] { return !engine.service<UrlOpener>().opened().empty(); }, ""},
        {"hidden from the panel", [&] { click("HideInhouse"); }, [&] { return !showing(Slot::TopBanner); },
         ""},
        {"the adaptive banner, once the banner type is switched",
         [&] {
             click("Banner Type");
             click("ShowInhouseBanner");
         },
         [&] { return showing(Slot::SmartBanner); }, "promo-smartbanner.png"},
        {"the icon", [&] { click("ShowInhouseIcon"); }, [&] { return showing(Slot::Icon); },
         "promo-icon.png"},
        {"both hidden from the panel", [&] { click("HideInhouse"); },
         [&] { return !showing(Slot::SmartBanner) && !showing(Slot::Icon); }, ""},
        {"the native view", [&] { click("ShowInhouseNative"); }, [&] { return showing(Slot::Native); },
         "promo-native.png"},
        {"closed with its X", [&] { click("NativeClose"); }, [&] { return !showing(Slot::Native); }, ""},
        {"the app-open view", [&] { click("ShowInhouseAppOpen"); }, [&] { return showing(Slot::Big); },
         "promo-appopen.png"},
        {"back to the game", [&] { click("AppOpenClose"); }, [&] { return !showing(Slot::Big); }, ""},
        {"the full-screen promotion in place of an interstitial", [&] { click("ShowInterstitial"); },
         [&] { return showing(Slot::InHouseAd); }, "promo-fullscreen.png"},
        {"its close button after the countdown", [] {}, [&] { return view(Slot::InHouseAd)->closeReady(); },
         ""},
        {"closed with the mouse", [&] { click("InhouseAdClose"); }, [&] { return !showing(Slot::InHouseAd); },
         ""},
        {"the ad settings list", [&] { click("Show_AddIds"); },
         [&] { return engine.find("IdRow_StoreUrl") != nullptr; }, "ads-settings.png"},
    }, 3);

    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) {
        window = &w;
        return tour.frame(IH_AdsManager::Instance() != nullptr);
    };
    int code = shop.run(1280, 720, hooks);
    TWAdsTest::OpenAtStart = false;
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(tour.failure, "") << "this step did not finish: " << tour.failure;
    store = engine.service<UrlOpener>().opened();
    ASSERT_GE(store.size(), 2u) << "the banner's Install and the full-screen promotion's end";
    EXPECT_EQ(store[0].rfind("https://play.google.com/store/apps/details?id=com.quillmart.", 0), 0u)
        << store[0];
    Settings::reload();
    AddIds::Reload();
}

}  // namespace
