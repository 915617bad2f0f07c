// The shop played through the real window, as a person at a desktop plays it: the game's own
// windowed loop on SDL's offscreen driver (EGL on Mesa's llvmpipe; no X server), with real SDL
// events pushed into SDL's queue and routed by the loop exactly as those of a mouse, keyboard
// or touch screen. Skipped when no GL context can be made.
//
// QM_PLAY_SHOTS=DIR saves what the screen shows at the key moments (carrying, paused, settings,
// the store, a stocked shelf with its tags, the price panel,
// after a finger touched the screen, resized)
// at 1280x720, for a look by eye. The offscreen driver keeps its first surface size, so the
// resized picture is only whole under a real display (SDL_VIDEODRIVER=x11 with xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/TouchInput.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "game/data/DefaultData.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Texts.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Product_Store.h"
#include "game/stock/Rack.h"
#include "game/upkeep/CountdownTimer.h"
#include "tests/play/RealMouse.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

// A scripted session: each step runs once per frame, before that frame's events are read, until
// it reports done; a step that overruns its game-time budget ends the run as a failure.
class Session {
public:
    struct Step {
        std::string what;
        double budget;                  // game seconds
        std::function<bool()> advance;  // pushes events; true when the step is done
    };
    std::vector<Step> steps;
    std::string failure;  // the step that did not finish

    explicit Session(Engine& e) : engine(e) {}
    Engine& engine;
    Window* window = nullptr;

    bool frame(Window& w) {
        window = &w;
        if (next_ >= steps.size()) return false;
        Step& s = steps[next_];
        double now = engine.time().time;
        if (!started_) started_ = true, stepStart_ = now;
        if (s.advance()) {
            ++next_, started_ = false;
        } else if (now - stepStart_ > s.budget) {
            failure = s.what;
            return false;
        }
        return next_ < steps.size();
    }
    double stepTime() const { return engine.time().time - stepStart_; }

    // Real SDL events for the window, in window points (origin top-left).
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        push(e);
    }
    void mouseMove(glm::vec2 at, glm::vec2 rel) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        e.motion.x = int(at.x), e.motion.y = int(at.y);
        e.motion.xrel = int(rel.x), e.motion.yrel = int(rel.y);
        push(e);
    }
    void mouseButton(int button, bool down, glm::vec2 at) { pushMouseButton(*window, button, down, at); }
    void finger(Uint32 type, glm::vec2 fraction) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = fraction.x, e.tfinger.y = fraction.y;
        e.tfinger.pressure = 1;
        e.tfinger.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
    }

private:
    size_t next_ = 0;
    bool started_ = false;
    double stepStart_ = 0;
};

float yawOf(const Transform& t) {
    glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
float wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}
bool isOrUnder(const GameObject* o, const GameObject& target) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o == &target) return true;
    return false;
}
glm::vec2 centreOf(const std::string& name) {
    GameObject* o = Engine::current().find(name);
    return o ? ui::Element::of(*o).screenRect().center() : glm::vec2(-1);
}

TEST(WindowedPlay, WalkTurnCarryDropAndPauseWithRealEvents) {
    WindowedShop shop;
    // A returning player's shop: the tutorial done and three delivered boxes of packs lying about
    // (a new shop has none).
    {
        GameData game = DefaultData::shared().Get_Default_Data();
        game.itemBoxMain.emplace();
        for (glm::vec2 at : {glm::vec2(0.6f, 1.6f), glm::vec2(-0.3f, 2.8f), glm::vec2(1.2f, 2.8f)}) {
            game.itemBoxMain->push_back(
                ItemBoxMain{ProductType::CARD_PACK_1, game.counter, 12, at.x, 0, at.y});
            game.counter += 1;
        }
        ASSERT_TRUE(WindowedShop::returningPlayer(game));
    }

    Engine& engine = shop.engine();
    // Small unless pictures are wanted.
    const bool shots = !shop.shotDir.empty();
    const int width = shots ? 1280 : 640, height = shots ? 720 : 360;
    Session s(engine);

    // What the steps share.
    GameObject* player = nullptr;
    PhysicsPickup* pickup = nullptr;
    GameObject* box = nullptr;
    glm::vec3 start{0};
    glm::vec3 startForward{0};
    float yaw = 0;
    glm::vec3 view{0};  // the camera's forward before the mouse turns it
    bool hudClickMadeATouch = false, worldClickMadeATouch = false;
    bool turnedWithoutButton = false, turnedWhilePaused = false;
    auto& touch = engine.service<TouchInput>();
    auto shown = [&](const char* name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    };
    auto eye = [&]() -> Transform& { return pickup->cam->transform(); };
    // One frame's mouse move (right button held) toward the box, at most 40 points.
    auto turnToBox = [&](bool pitchToo) {
        glm::vec3 d = box->transform().position() - eye().position();
        glm::vec3 f = eye().forward();
        float yawError = wrap(glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z)));
        float pitchError =
            glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)) - std::atan2(-f.y, std::hypot(f.x, f.z)));
        glm::vec2 rel = glm::vec2(yawError, pitchToo ? pitchError : 0.0f) / 0.1f;  // 0.1 degree a point
        // A hand moves the mouse at so many points a second, not a frame: a long frame (a busy
        // machine) carries more motion, so the turn keeps pace with the walk, which follows game
        // time, and with the steps' game-time budgets.
        const float most = 2400.0f * std::max(engine.time().deltaTime, 1.0f / 60.0f);
        if (glm::length(rel) > most) rel = glm::normalize(rel) * most;
        s.mouseMove({60, 20}, glm::round(rel));  // over the cash panel: the drag must still turn
    };
    auto click = [&](glm::vec2 at) {
        s.mouseMove(at, {0, 0});
        s.mouseButton(SDL_BUTTON_LEFT, true, at);
        s.mouseButton(SDL_BUTTON_LEFT, false, at);
    };
    auto pressKey = [&](SDL_Scancode sc) {
        s.key(sc, true);
        s.key(sc, false);  // down and up before the frame: still one press
    };
    int phase = 0;        // sub-steps within a step
    glm::vec3 lastAt{0};  // where the walk to the computer last made headway, and when
    double lastMoved = 0;
    auto once = [&](std::function<void()> act, std::function<bool()> until) {
        return [&phase, act, until] {
            if (phase == 0) act(), phase = 1;
            bool done = until();
            if (done) phase = 0;
            return done;
        };
    };

    s.steps = {
        {"the shop is up and the player stands", 3,
         [&] {
             GameManager* gm = GameManager::Instance();
             if (!gm || !gm->player || engine.time().time < 0.3) return false;
             player = gm->player.get();
             pickup = player->getComponent<PhysicsPickup>();
             // Out from behind the counter (the cashier's start) onto the open floor, facing the room.
             player->transform().setPosition({2.2f, player->transform().position().y, 0.5f});
             start = player->transform().position();
             startForward = player->transform().forward();
             yaw = yawOf(player->transform());
             return pickup && pickup->cam;
         }},
        {"a mouse move without a button leaves the view alone", 1,
         once(
             [&] {
                 s.mouseMove({400, 200}, {150, 0});
             },
             [&] {
                 turnedWithoutButton = std::abs(wrap(yawOf(player->transform()) - yaw)) > 0.5f;
                 return s.stepTime() > 0.1;
             })},
        {"W walks forward for one second", 2,
         once([&] { s.key(SDL_SCANCODE_W, true); }, [&] { return s.stepTime() >= 1.0; })},
        {"W lets go", 1, once([&] { s.key(SDL_SCANCODE_W, false); }, [&] { return s.stepTime() > 0.3; })},
        {"the right mouse button goes down", 1,
         once(
             [&] {
                 EXPECT_FALSE(turnedWithoutButton) << "the free cursor turned the view";
                 glm::vec3 moved = player->transform().position() - start;
                 EXPECT_GT(glm::dot(moved, startForward), 2.5f) << "W walked too little";
                 EXPECT_LT(std::abs(moved.y), 0.2f);
                 // The nearest delivery box is the one to fetch.
                 float best = 1e9f;
                 for (int i = 0; i < 3; ++i)
                     if (GameObject* b = engine.find("ItemBox_" + std::to_string(i))) {
                         float d = glm::length(b->transform().position() - player->transform().position());
                         if (d < best) best = d, box = b;
                     }
                 view = eye().forward();
                 s.mouseButton(SDL_BUTTON_RIGHT, true, {300, 200});
             },
             [&] { return box != nullptr; })},
        {"the mouse turns toward the box while W walks up to it", 4,
         [&] {
             glm::vec3 d = box->transform().position() - player->transform().position();
             float flat = std::hypot(d.x, d.z);
             if (flat > 1.6f) {
                 s.key(SDL_SCANCODE_W, true);
                 turnToBox(false);
                 return false;
             }
             s.key(SDL_SCANCODE_W, false);
             return true;
         }},
        {"the mouse brings the box under the crosshair", 3,
         [&] {
             if (isOrUnder(pickup->aimed(), *box) && shown("HUD/Controls/PickDropBtn")) return true;
             turnToBox(true);
             return false;
         }},
        {"the right mouse button lets go", 1,
         once(
             [&] {
                 float turned =
                     glm::degrees(std::acos(std::clamp(glm::dot(view, eye().forward()), -1.0f, 1.0f)));
                 EXPECT_GT(turned, 10.0f) << "the mouse hardly turned the view";
                 s.mouseButton(SDL_BUTTON_RIGHT, false, {300, 200});
             },
             [&] { return s.stepTime() > 0.05; })},
        {"F picks the box up", 1,
         once([&] { pressKey(SDL_SCANCODE_F); }, [&] { return pickup->curObject.get() == box; })},
        {"the box is carried in front of the camera", 1,
         once(
             [&] {
                 EXPECT_TRUE(isOrUnder(box, pickup->cam->gameObject()))
                     << "the box is not held by the camera";
                 EXPECT_EQ(box->layer, PhysicsPickup::kCarriedLayer);
                 shop.shot = "carrying.png";
             },
             [&] { return s.stepTime() > 0.4; })},
        {"F drops the box", 1,
         once([&] { pressKey(SDL_SCANCODE_F); }, [&] { return pickup->curObject.get() == nullptr; })},
        {"a left click on the world is a touch", 1,
         once(
             [&] {
                 EXPECT_EQ(box->transform().parent(), nullptr) << "the dropped box stays attached";
                 EXPECT_NE(box->layer, PhysicsPickup::kCarriedLayer);
                 glm::vec2 at{320, 300};
                 if (shots) at *= 2.0f;
                 s.mouseButton(SDL_BUTTON_LEFT, true, at);
                 s.mouseButton(SDL_BUTTON_LEFT, false, at);
             },
             [&] {
                 // Read a frame later: the touches of the frame that took the click.
                 worldClickMadeATouch = worldClickMadeATouch || touch.touchCount() > 0;
                 return s.stepTime() > 0.05;
             })},
        {"a left click on PAUSE opens the pause panel", 1,
         once(
             [&] {
                 EXPECT_TRUE(worldClickMadeATouch) << "a click on the 3D view did not reach the touch layer";
                 glm::vec2 at = centreOf("HUD/Controls/PauseBtn");
                 s.mouseMove(at, {0, 0});
                 s.mouseButton(SDL_BUTTON_LEFT, true, at);
                 s.mouseButton(SDL_BUTTON_LEFT, false, at);
             },
             [&] {
                 hudClickMadeATouch = hudClickMadeATouch || touch.touchCount() > 0;
                 bool open = shown("HUD/PausedPanel") && s.stepTime() > 0.05;
                 if (open) shop.shot = "paused.png";
                 return open;
             })},
        {"Esc resumes", 1,
         once(
             [&] {
                 EXPECT_FALSE(hudClickMadeATouch) << "the click on a HUD button also landed in the world";
                 pressKey(SDL_SCANCODE_ESCAPE);
             },
             [&] { return !shown("HUD/PausedPanel"); })},
        {"Tab captures the mouse: a move without a button turns", 1,
         once(
             [&] {
                 yaw = yawOf(player->transform());
                 pressKey(SDL_SCANCODE_TAB);
             },
             [&] {
                 if (s.stepTime() > 0.05 && s.stepTime() < 0.5) s.mouseMove({10, 10}, {20, 0});
                 return std::abs(wrap(yawOf(player->transform()) - yaw)) > 5.0f;
             })},
        {"Esc pauses and gives the cursor back", 1,
         once([&] { pressKey(SDL_SCANCODE_ESCAPE); }, [&] { return shown("HUD/PausedPanel"); })},
        {"a click on SETTINGS opens the settings over the pause panel", 1,
         once(
             [&] {
                 glm::vec2 at = centreOf("HUD/PausedPanel/PausedBox/SettingsBtn");
                 s.mouseMove(at, {0, 0});
                 s.mouseButton(SDL_BUTTON_LEFT, true, at);
                 s.mouseButton(SDL_BUTTON_LEFT, false, at);
             },
             [&] {
                 bool open = shown("SettingsCanvas/SettingPanel") && s.stepTime() > 0.05;
                 if (open) shop.shot = "settings.png";
                 return open;
             })},
        {"Esc closes the settings and leaves the pause panel", 1,
         once([&] { pressKey(SDL_SCANCODE_ESCAPE); },
              [&] { return !shown("SettingsCanvas/SettingPanel") && shown("HUD/PausedPanel"); })},
        {"a mouse move over the pause panel leaves the view alone", 1,
         once(
             [&] {
                 yaw = yawOf(player->transform());
                 s.mouseMove({100, 100}, {150, 0});
             },
             [&] {
                 turnedWhilePaused = std::abs(wrap(yawOf(player->transform()) - yaw)) > 0.5f;
                 return s.stepTime() > 0.1;
             })},
        {"Esc resumes again", 1,
         once([&] { pressKey(SDL_SCANCODE_ESCAPE); }, [&] { return !shown("HUD/PausedPanel"); })},
        {"a finger dragged on the look pad turns the view", 1,
         [&] {
             double t = s.stepTime();
             if (phase == 0) {
                 EXPECT_FALSE(turnedWhilePaused) << "Esc left the mouse captured";
                 EXPECT_FALSE(shown("JoystickRing")) << "mouse and keyboard players see no touch stick";
                 yaw = yawOf(player->transform());
                 s.finger(SDL_FINGERDOWN, {0.6f, 0.5f});
                 phase = 1;
             } else if (t < 0.3) {
                 s.finger(SDL_FINGERMOTION, {0.6f + float(t) * 0.3f, 0.5f});
             } else if (phase == 1) {
                 s.finger(SDL_FINGERUP, {0.69f, 0.5f});
                 phase = 2;
             } else {
                 phase = 0;
                 bool turned = std::abs(wrap(yawOf(player->transform()) - yaw)) > 3.0f;
                 if (turned) {
                     EXPECT_TRUE(shown("JoystickRing")) << "a finger touched the screen: the stick shows";
                     shop.shot = "touch.png";
                 }
                 return turned;
             }
             return false;
         }},
        {"the mouse turns to the shop computer while W walks up to it", 8,
         [&] {
             if (phase == 0) {
                 box = engine.find("Computer");
                 s.mouseButton(SDL_BUTTON_RIGHT, true, {300, 200});
                 lastAt = player->transform().position();
                 lastMoved = 0;
                 phase = 1;
             }
             glm::vec3 d = box->transform().position() - player->transform().position();
             const bool far = std::hypot(d.x, d.z) > 2.5f;
             s.key(SDL_SCANCODE_W, far);
             // Walked into something (a box dropped on the way): side-step to the right a little, as
             // a player would, then walk on.
             const glm::vec3 at = player->transform().position();
             if (glm::length(at - lastAt) > 0.1f) lastAt = at, lastMoved = s.stepTime();
             const bool blocked = far && s.stepTime() - lastMoved > 0.5;
             s.key(SDL_SCANCODE_D, blocked);
             if (blocked && s.stepTime() - lastMoved > 0.9) lastMoved = s.stepTime();
             if (!far && isOrUnder(pickup->aimed(), *box) && shown("ActionBtn")) {
                 s.mouseButton(SDL_BUTTON_RIGHT, false, {300, 200});
                 phase = 0;
                 return true;
             }
             turnToBox(true);
             return false;
         }},
        {"E uses the computer: the store opens", 1,
         once([&] { pressKey(SDL_SCANCODE_E); },
              [&] {
                  bool open = shown("HUD/Store_Panel") && s.stepTime() > 0.1;
                  if (open) shop.shot = "store.png";
                  return open;
              })},
        {"a click on the cards tab shows the card products", 1,
         once([&] { click(centreOf("CardsTabBtn")); }, [&] { return shown("Tab_CARDS"); })},
        {"two clicks on plus put two boxes in the cart", 1,
         [&] {
             Product_Store* row = engine.find("Row_CARD_PACK_1")->getComponent<Product_Store>();
             if (row->itemCounter == 2) {
                 phase = 0;
                 shop.shot = "store_cards.png";
                 return true;
             }
             if (phase++ % 4 == 0) click(centreOf("CARD_PACK_1_PlusBtn"));
             return false;
         }},
        {"a click on Buy pays for the cart", 1,
         once([&] { click(centreOf("CARD_PACK_1_BuyBtn")); },
              [&] { return CountdownTimer::Instance()->isPurchased; })},
        {"Esc closes the store and the delivery countdown slides in", 2,
         once([&] { pressKey(SDL_SCANCODE_ESCAPE); },
              [&] {
                  bool in = !shown("HUD/Store_Panel") && CountdownTimer::Instance()->isTimerStarted &&
                            s.stepTime() > 1.0;
                  if (in) shop.shot = "countdown.png";
                  return in;
              })},
        {"a resized window lays the HUD out at the new size", 1,
         once([&] { SDL_SetWindowSize(s.window->sdlWindow(), width / 2 * 3, height / 2 * 3); },
              [&] {
                  const Screen& screen = engine.service<Screen>();
                  glm::vec2 size{screen.width(), screen.height()};
                  ui::RectF pause = ui::Element::of(*engine.find("HUD/Controls/PauseBtn")).screenRect();
                  // The PAUSE button keeps its corner: its right edge follows the window's.
                  bool laidOut = size == glm::vec2(s.window->drawableSize()) && touch.screenSize == size &&
                                 size.x == float(width / 2 * 3) &&
                                 std::abs(size.x - (pause.x + pause.width)) < size.x * 0.05f;
                  if (laidOut) shop.shot = "resized.png";
                  return laidOut;
              })},
        {"a finger tap on PAUSE opens the pause panel", 1,
         once(
             [&] {
                 glm::vec2 at =
                     centreOf("HUD/Controls/PauseBtn") /
                     glm::vec2(engine.service<Screen>().width(), engine.service<Screen>().height());
                 s.finger(SDL_FINGERDOWN, at);
                 s.finger(SDL_FINGERUP, at);
             },
             [&] { return shown("HUD/PausedPanel"); })},
    };

    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) { return s.frame(w); };
    int code = shop.run(width, height, hooks);
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.failure, "") << "this step did not finish in time: " << s.failure;
}

// The price held down in the window with ten tagged racks of one product: every repeat step
// writes the price to ten tags and saves. Reports the frame times of the hold (the loop's own
// measure with --report's GPU finish); the figures go in the notes, nothing here is timed.
TEST(WindowedPlay, HoldingThePriceButtonWithTenTaggedRacks) {
    WindowedShop shop;
    ItemScriptable* def = ItemLibrary::shared().find(ProductType::CARD_PACK_1);
    const float oldCost = def->cost;
    def->cost = 10;  // a range of 0.10 to 16.50: three seconds of steps up from the cost
    {
        GameData game = DefaultData::shared().Get_Default_Data();
        game.shelf_Data.emplace();
        int racks = 0;
        for (int id = 0; id < 3; ++id) {
            Shelf_Data shelf;
            shelf.ID = id;
            shelf.furnitureType = ProductType::FURNITURE_1;
            shelf.racks.emplace();
            for (int r = 0; r < 4 && racks < 10; ++r, ++racks)
                shelf.racks->push_back(Racks_Data{ProductType::CARD_PACK_1, r, 8, 10.0f});
            game.shelf_Data->push_back(shelf);
        }
        for (Single_Product_Data& r : *(*game.products_Data)[0].single_Product_Data)
            if (r.productType == ProductType::FURNITURE_1) r.numberOfProducts_Bought = r.placed_Objects = 3;
        ASSERT_TRUE(WindowedShop::returningPlayer(game));
    }

    Engine& engine = shop.engine();
    Session s(engine);
    PhysicsPickup* pickup = nullptr;
    GameObject* tag = nullptr;
    std::vector<double> held;
    bool holding = false;
    float priceBefore = 0, priceAfter = 0;
    std::string lastTag;
    int phase = 0;
    auto shown = [&](const char* name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    };
    auto slider = [&] { return engine.find("PriceSlider")->getComponent<ui::Slider>(); };

    s.steps = {
        {"the shop is up with its three shelves; the player steps before the first", 3,
         [&] {
             GameManager* gm = GameManager::Instance();
             GameObject* shelf = engine.find("Shelf_0");
             if (!gm || !gm->player || !shelf || engine.time().time < 0.5) return false;
             pickup = gm->player->getComponent<PhysicsPickup>();
             tag = engine.find("Shelf_0/Rack_1/PriceTag");
             glm::vec3 front = shelf->transform().transformPoint({0, 0, -1.2f});
             gm->player->transform().setPosition({front.x, 0, front.z});
             return pickup && tag;
         }},
        {"the mouse turns to the rack's price tag", 3,
         [&] {
             if (phase == 0) s.mouseButton(SDL_BUTTON_RIGHT, true, {300, 200}), phase = 1;
             if (isOrUnder(pickup->aimed(), *tag) && shown("ActionBtn")) {
                 s.mouseButton(SDL_BUTTON_RIGHT, false, {300, 200});
                 phase = 0;
                 shop.shot = "shelf_tags.png";
                 return true;
             }
             Transform& eye = pickup->cam->transform();
             glm::vec3 d = tag->transform().position() - eye.position(), f = eye.forward();
             float yawError = wrap(glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z)));
             float pitchError = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)) -
                                             std::atan2(-f.y, std::hypot(f.x, f.z)));
             glm::vec2 rel = glm::vec2(yawError, pitchError) / 0.1f;
             if (glm::length(rel) > 40) rel = glm::normalize(rel) * 40.0f;
             s.mouseMove({60, 20}, glm::round(rel));
             return false;
         }},
        {"E opens the price panel", 1,
         [&] {
             if (phase == 0) s.key(SDL_SCANCODE_E, true), s.key(SDL_SCANCODE_E, false), phase = 1;
             if (!shown("PriceSetPanel") || engine.time().time < 0) return false;
             phase = 0;
             priceBefore = slider()->value();
             shop.shot = "price_panel.png";
             return true;
         }},
        {"the left button holds + for three seconds", 5,
         [&] {
             glm::vec2 at = centreOf("PricePlusBtn");
             if (phase == 0) {
                 s.mouseMove(at, {0, 0});
                 s.mouseButton(SDL_BUTTON_LEFT, true, at);
                 phase = 1;
                 return false;
             }
             holding = true;
             if (s.stepTime() < 3.0) return false;
             s.mouseButton(SDL_BUTTON_LEFT, false, at);
             holding = false;
             phase = 0;
             priceAfter = slider()->value();
             lastTag = engine.find("Shelf_2/Rack_1/PriceTag")->getComponent<PriceTag>()->tagText->text;
             return true;
         }},
    };

    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) { return s.frame(w); };
    hooks.afterFrame = [&](double ms) {
        if (holding) held.push_back(ms);
    };
    int code = shop.run(1280, 720, hooks, /*report=*/true);
    def->cost = oldCost;
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.failure, "") << "this step did not finish in time: " << s.failure;
    ASSERT_FALSE(held.empty());
    // Three seconds of steps up from 10.00, as the player sees it on every tag.
    EXPECT_NEAR(priceBefore, 10.0f, 1e-4f);
    // 2 dollars a second at 60 frames a second; slower frames (a sanitizer build) round each
    // 0.05 s wait up to whole frames and step less often.
    EXPECT_GT(priceAfter, 12.0f);
    EXPECT_LT(priceAfter, 16.1f);
    EXPECT_EQ(lastTag, Texts::Money(priceAfter)) << "the tenth rack's tag shows the price";
    std::sort(held.begin(), held.end());
    std::printf(
        "price hold, 10 tagged racks, 1280x720: frames %zu, median %.2f ms, p95 %.2f ms, max %.2f ms\n",
        held.size(), held[held.size() / 2], held[size_t(double(held.size()) * 0.95)], held.back());
    ::testing::Test::RecordProperty("price_hold_frame_ms_max", std::to_string(held.back()));
}

}  // namespace
