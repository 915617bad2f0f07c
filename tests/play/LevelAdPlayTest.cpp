// The level selection in the real windowed game with the mouse: the local ad server (in this
// process) serves its promoted apps and videos, the menu's LEVELS button opens the list, the three
// promotions join it among the levels, and the list scrolls with the wheel. Skipped when no GL
// context can be made. QM_PLAY_SHOTS=DIR saves levels-ads.png and levels-ads-scrolled.png at 1280x720.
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
#include "engine/ui/Element.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/LevelsAdsHandler.h"
#include "game/flow/FlowScenes.h"
#include "tests/net/LocalAdServer.h"
#include "tests/play/RealMouse.h"
#include "tests/play/ShotTour.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

TEST(WindowedLevels, ThePromotionsJoinTheLevelListOpenedAndScrolledWithTheMouse) {
    WindowedShop shop;
    LocalAdServer server(shop.data.dir / "adserver");
    ASSERT_TRUE(server.prepared()) << server.error;
    std::ofstream(shop.data.dir / "settings.json") << R"({"DescriptorUrl": ")" << server.url("/promo/")
                                                   << R"(", "PublicIpUrl": "", "GeoLookupUrl": ""})";
    Settings::reload();
    Prefs::setInt("Language", 1);

    Engine engine;
    registerDataStartup(engine);
    registerGameplayScene(engine);
    registerFlowScenes(engine);
    Window* window = nullptr;
    auto at = [&](const std::string& name) {
        GameObject* o = engine.find(name);
        return o ? ui::Element::of(*o).screenRect().center() : glm::vec2(-1);
    };
    auto click = [&](const std::string& name) {
        glm::vec2 p = at(name);
        pushClick(*window, p);
    };
    auto wheelDown = [&] {
        glm::vec2 p = at("Level_5");
        // The wheel goes where the mouse is (SDL's own state; pushed motion does not move it).
        SDL_WarpMouseInWindow(window->sdlWindow(), int(p.x), int(p.y));
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        m.motion.x = int(p.x), m.motion.y = int(p.y);
        SDL_PushEvent(&m);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = m.motion.windowID;
        e.wheel.y = -10;
        SDL_PushEvent(&e);
    };
    auto placed = [&] {
        for (int n = 1; n <= 3; ++n) {
            GameObject* o = engine.find("LevelAd" + std::to_string(n));
            LevelsAdsHandler* h = o ? o->getComponent<LevelsAdsHandler>() : nullptr;
            if (!h || !h->placed()) return false;
        }
        return true;
    };
    auto videosIn = [&] {
        IH_VideoAdsManager* v = IH_VideoAdsManager::Instance();
        return v && v->downloadedFiles.size() == 3 && !v->fetching();
    };
    float scrolledFrom = 0;
    // Some frames after each condition holds: laid out, and the videos a second in.
    ShotTour tour(shop, {
        {"the menu, its videos downloaded", [] {}, videosIn, ""},
        {"the level list with its promotions", [&] { click("LevelsBtn"); }, placed, "levels-ads.png"},
        {"scrolled down with the wheel",
         [&] {
             scrolledFrom = at("Level_1").y;
             wheelDown();
         },
         [&] { return at("Level_1").y < scrolledFrom - 20; }, "levels-ads-scrolled.png"},
    }, 60);
    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) {
        window = &w;
        return tour.frame(engine.activeSceneName() == kMainMenuSceneName);
    };
    int code = shop.run(engine, kMainMenuSceneName, 1280, 720, hooks);
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(tour.failure, "") << "this step did not finish: " << tour.failure;
    Settings::reload();
}

}  // namespace
