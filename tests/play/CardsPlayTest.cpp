// A pack opened and the special card shop used through the real window, with real mouse clicks:
// OPEN PACK, the tap area over the pack, then clicks on the stack and on each card, which must
// reach the 3D view through the view's screen texts; OK, then the shop. Skipped when no GL context
// can be made. QM_PLAY_SHOTS=DIR saves the view mid-reveal, the summary and the shop at 1280x720.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Element.h"
#include "game/cards/CardOpenManager.h"
#include "game/data/DefaultData.h"
#include "game/scenes/CardsBuilder.h"
#include "game/stock/Item.h"
#include "tests/play/RealMouse.h"
#include "tests/play/WindowedShop.h"

namespace {

using namespace qm;

// The frame hook polls run once a frame until it returns true, so run has to stand being called
// again while its step is still waiting.
struct Step {
    std::string what;
    double budget;              // game seconds
    std::function<bool()> run;  // true when done
};

TEST(WindowedCards, OpenAPackAndBrowseTheCollectionWithMouseClicks) {
    WindowedShop shop;
    // A returning player: a shelf with packs, a card table, a few collected cards.
    GameData g = DefaultData::shared().Get_Default_Data();
    // The rack holds three packs, so its items are Item_0 to Item_2; the first two steps look for
    // Item_2 under Rack_1 by path, and other numbers here would break that path.
    g.shelf_Data->push_back(
        Shelf_Data{0, ProductType::FURNITURE_1, List<Racks_Data>{{ProductType::CARD_PACK_2, 1, 3, 3.5f}}});
    g.shelf_Data->push_back(Shelf_Data{1, ProductType::CARD_TABLE_1, List<Racks_Data>{}});
    // These counts, 2 + 1 + 3, are the 6 in the collection total checked at the end; change them
    // together.
    g.revealCardSave->push_back({ProductType::Skypaw, 2});
    g.revealCardSave->push_back({ProductType::Hydroshell, 1});
    g.revealCardSave->push_back({ProductType::Emberwing, 3});
    ASSERT_TRUE(WindowedShop::returningPlayer(g));
    Engine& engine = shop.engine();

    // Stays null until the first beforeFrame call sets it. The click helper dereferences it
    // unchecked, so it may only be used from a step.
    Window* window = nullptr;
    auto push = [&](SDL_Event e) { SDL_PushEvent(&e); };
    auto click = [&](glm::vec2 at) {  // window points, origin top-left
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
        e.motion.x = int(at.x), e.motion.y = int(at.y);
        push(e);
        pushClick(*window, at);
    };
    // A missing element gives (-1, -1), a point outside the window, so the step runs out of time
    // and is reported by name instead of crashing.
    auto centreOf = [&](const std::string& name) {
        GameObject* o = engine.find(name);
        return o ? ui::Element::of(*o).screenRect().center() : glm::vec2(-1);
    };
    // The projected y counts up from the bottom while mouse events count down from the top, hence
    // the flip: in a 720 high window a projected y of 500 becomes 220.
    auto worldPoint = [&](const std::string& name) {  // where the object shows, in window points
        GameObject* o = engine.find(name);
        Camera* cam = Camera::main();
        const Screen& screen = engine.service<Screen>();
        if (!o || !cam) return glm::vec2(-1);
        glm::vec3 p = cam->worldToScreenPoint(o->transform().position(), {screen.width(), screen.height()});
        return glm::vec2(p.x, float(screen.height()) - p.y);
    };
    auto shown = [&](const std::string& name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    };
    auto m = [] { return CardOpenManager::Instance(); };
    double stepStart = -1;
    // Measured from the step's first frame, not from the start of the run, because stepStart is
    // set anew for each step.
    auto after = [&](double s) { return engine.time().time - stepStart >= s; };
    // Shared by all the click steps: 0 means the click is still to be sent, 1 that it was. It must
    // be back at 0 when a step ends, or the next one would never click.
    int phase = 0;
    // Clicks once at the start of a step, then waits for `done`.
    auto clickThen = [&](std::function<glm::vec2()> where, std::function<bool()> done) {
        // where and done are copied because they are parameters that are gone once clickThen
        // returns; the rest lives as long as the test. The target is looked up when the click is
        // sent, so it may be an object that did not exist when the list was built.
        return [&, where, done] {
            if (phase == 0) click(where()), phase = 1;
            if (!done()) return false;
            phase = 0;
            return true;
        };
    };

    // The order matters: the first step waits until the manager and the pack exist, and the later
    // ones use both without a null check.
    std::vector<Step> steps = {
        {"the shop starts", 3, [&] { return after(1.0) && m() && engine.find("Shelf_0/Rack_1/Item_2"); }},
        {"a pack is taken off the rack by hand", 1,
         [&] {
             engine.find("Shelf_0/Rack_1/Item_2")->getComponent<Item>()->Pick_Single_Card();
             return m()->isSingleCardPicked;
         }},
        {"OPEN PACK opens the view", 2,
         clickThen([&] { return centreOf("HUD/Controls/OpenCardBtn"); },
                   [&] { return shown("CardOpenCanvas") && after(1.2); })},
    };
    // The point is the middle of the 1280x720 window, so it has to follow the size passed to
    // shop.run. The 0.3 s wait keeps the four clicks apart.
    for (int i = 0; i < 4; ++i)
        steps.push_back({"a click on the pack", 1,
                         clickThen([&] { return glm::vec2(640, 360); }, [&] { return after(0.3); })});
    steps.push_back(
        {"the torn pack leaves the stack", 2, [&] { return shown("CardBackMesh") && after(1.0); }});
    // The steps run long after this loop has ended, so the lambdas take i and card by value; a
    // reference would dangle.
    for (int i = 0; i < CardsBuilder::kCardsPerPack; ++i) {
        const std::string card = "RevealedCard_" + std::to_string(i);
        steps.push_back({"a click on the stack turns card " + std::to_string(i), 1,
                         clickThen([&] { return worldPoint("CardBackMesh"); },
                                   [&, i] {
                                       // The counter must match exactly: after the click for card
                                       // 0 it has to be 1. A click that turned no card, or two,
                                       // leaves the step waiting until its budget is spent.
                                       bool done = m()->revealedCardCounter == i + 1 && after(0.4);
                                       if (done && i == 2) shop.shot = "cards_reveal.png";
                                       return done;
                                   })});
        // Waits for CanCardBackClick so that the next click on the stack is sent only once the
        // manager accepts it.
        steps.push_back({"a click on card " + std::to_string(i) + " puts it aside", 1,
                         clickThen([&, card] { return worldPoint(card); },
                                   [&] { return m()->CanCardBackClick && after(0.3); })});
    }
    // By now every card has been turned and put aside, so the same spot that revealed cards has to
    // bring up the total instead.
    steps.push_back({"a click on the empty stack lays the cards out with their total", 3,
                     clickThen([&] { return worldPoint("CardBackMesh"); },
                               [&] {
                                   bool done = shown("TotalTextParent") && after(2.0);
                                   if (done) shop.shot = "cards_summary.png";
                                   return done;
                               })});
    steps.push_back({"OK closes the view", 1,
                     clickThen([&] { return centreOf("CardOpenCanvas/TotalTextParent/CardOpenOkBtn"); },
                               [&] { return !shown("CardOpenCanvas") && after(0.5); })});
    steps.push_back({"SPECIAL CARDS opens the shop with the collection", 1,
                     clickThen([&] { return centreOf("HUD/Controls/SpecialCardsBtn"); },
                               [&] {
                                   bool done =
                                       shown("SpecialCardShop") && shown("SpecialRow_Skypaw") && after(0.3);
                                   if (done) shop.shot = "card_shop.png";
                                   return done;
                               })});
    steps.push_back({"PICK hands the player a Skypaw", 1,
                     clickThen([&] { return centreOf("Skypaw_PickBtn"); },
                               [&] {
                                   bool done = m()->isRevealedCardPicked && after(0.5);
                                   if (done) shop.shot = "card_held.png";
                                   return done;
                               })});
    // The hook ends the run in the very call that finishes the last step. This extra step keeps
    // frames coming after card_held.png was requested.
    steps.push_back({"the last picture is saved", 1, [&] { return after(0.1); }});

    size_t next = 0;
    std::string failure;
    WindowedHooks hooks;
    hooks.beforeFrame = [&](Window& w) {
        window = &w;
        if (next >= steps.size()) return false;
        // A negative stepStart marks a step that has not begun; its clock starts on the first
        // frame that reaches it.
        if (stepStart < 0) stepStart = engine.time().time;
        // The step is tried before its budget is checked, so one that finishes on a late frame
        // still passes.
        if (steps[next].run()) {
            ++next, stepStart = -1;
        } else if (engine.time().time - stepStart > steps[next].budget) {
            failure = steps[next].what;
            return false;
        }
        return next < steps.size();
    };
    // Returns once the hook has returned false, either after the last step or at the first step
    // that ran out of time.
    int code = shop.run(1280, 720, hooks);
    if (shop.noWindow()) GTEST_SKIP() << "no offscreen GL window here: " << shop.windowError;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failure, "") << "this step did not finish in time: " << failure;
    // Every card clicked was saved into the collection.
    int total = 0;
    // If nothing can be loaded the total stays 0 and the check below fails.
    if (std::shared_ptr<GameData> d = SaveLoadData::LoadData())
        for (const RevealCardSave& c : *d->revealCardSave) total += c.numberOfCards;
    // Copies are summed rather than entries, so a card drawn twice, or one already owned, still
    // counts in full.
    EXPECT_EQ(total, 6 + CardsBuilder::kCardsPerPack);
}

}  // namespace
