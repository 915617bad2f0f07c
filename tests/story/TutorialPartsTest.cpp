// The hint chain's switch-on order and the spotlight's endings on small scenes of their own, and
// the step list's file: what the shop's content does not exercise (ties, extra calls, a spotlight
// without an axis, broken files).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PrefKeys.h"
#include "game/scenes/HudBuilder.h"
#include "game/story/Tutorial.h"
#include "game/story/TutorialContent.h"
#include "game/story/TutorialHandler.h"
#include "tests/data/DataFolderScope.h"

namespace qm::testing {
namespace {

// Drives the tutorial's hint chain, step panel and spotlight on two small scenes, and checks the
// parser of the step list. The chain scene registers objects with given indices and reports which
// colliders are on, while the spotlight scene places a control between two siblings so that its
// lifting and return can be measured. Both write the tutorial-done preference before booting,
// because it decides whether the tutorial acts at all. Tests then call the components directly and
// step the engine at 60 frames a second, so waits are counted in frames.
struct ChainScene {
    DataFolderScope folder;
    Engine engine;
    std::vector<Ref<GameObject>> objects;  // in registration order
    Ref<TutorialHandler> handler;

    // Objects with these switch-on indices, started in this order.
    ChainScene(std::vector<int> indices, int tutorialDone) {
        // Has to be set before boot: with 1 the objects never register and keep their colliders
        // on, with 0 they register and start switched off.
        Prefs::setInt(PrefKeys::TutorialDone, tutorialDone);
        engine.registerScene("Chain", [&](Scene& s) {
            Engine::ConstructionScope scope(s.engine());
            handler = &s.createObject("Managers").addComponent<TutorialHandler>();
            for (size_t i = 0; i < indices.size(); ++i) {
                // The position is part of the name because indices may repeat. For {3, 1, 2, 1}
                // the two objects with index 1 become "Object1_1" and "Object1_3".
                GameObject& o =
                    s.createObject("Object" + std::to_string(indices[i]) + "_" + std::to_string(i));
                o.addComponent<BoxCollider>();
                o.addComponent<SendCollider>().colliderIndex = indices[i];
                objects.push_back(&o);
            }
        });
        // The builder borrows the constructor's arguments by reference, so the scene has to be
        // built here, before the constructor returns.
        engine.boot("Chain");
        engine.step(1.0f / 60);
    }
    // The registration positions of the objects whose collider is on.
    std::vector<int> on() {
        // Returns places in the objects list, not switch-on indices. With {3, 1, 2, 1}, a result
        // of {0} would mean that the object with index 3 is on.
        std::vector<int> out;
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->getComponent<BoxCollider>()->enabled()) out.push_back(int(i));
        return out;
    }
};

// Sorted by index, the positions come out as 1, 3, 2, 0: both objects with index 1 in registration
// order, then index 2, then index 3. SortTheList also switches on the first of them, so three more
// calls complete the chain.
TEST(TutorialChain, ObjectsAreSwitchedOnByIndexOnePerCallAndExtraCallsAreIgnored) {
    // Indices 3, 1, 2, and a tie with 1 started last: ties keep their registration order.
    ChainScene c({3, 1, 2, 1}, 0);
    EXPECT_TRUE(c.on().empty()) << "every registered object starts switched off";
    c.handler->SortTheList();
    EXPECT_EQ(c.on(), (std::vector<int>{1}));
    c.handler->Activate_Objects_Collider();
    EXPECT_EQ(c.on(), (std::vector<int>{1, 3}));
    c.handler->Activate_Objects_Collider();
    EXPECT_EQ(c.on(), (std::vector<int>{1, 2, 3}));
    c.handler->Activate_Objects_Collider();
    EXPECT_EQ(c.on(), (std::vector<int>{0, 1, 2, 3}));
    // The counter includes the object switched on by the sort, so it stands at 4 after three calls
    // and must stay there. Moving on would take it past the end of the list.
    for (int i = 0; i < 3; ++i) c.handler->Activate_Objects_Collider();
    EXPECT_EQ(c.on(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(c.handler->colliderCounter, 4) << "calls past the list move nothing";
}

// Ten frames pass without a start, so the deferred handler does not begin by itself. The second
// BeginTutorial must not raise the event again.
TEST(TutorialChain, ADeferredStartBeginsOnceWhenTheStoryHandsOver) {
    DataFolderScope folder;
    Prefs::setInt(PrefKeys::TutorialDone, 0);
    Engine engine;
    Ref<TutorialHandler> h;
    int begun = 0;
    engine.registerScene("Chain", [&](Scene& s) {
        Engine::ConstructionScope scope(s.engine());
        h = &s.createObject("Managers").addComponent<TutorialHandler>();
        // Set while the scene is being built, before the first step, so the handler already has it
        // when it starts.
        h->startDeferred = true;  // an opening cut-scene plays first
        h->tutorialStartEvent.addListener([&] { ++begun; });
    });
    engine.boot("Chain");
    for (int i = 0; i < 10; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(begun, 0);
    h->BeginTutorial();
    h->BeginTutorial();
    EXPECT_EQ(begun, 1);
}

TEST(TutorialChain, AfterTheTutorialNoObjectRegistersAndNoStepShows) {
    ChainScene c({3, 1, 2}, 1);
    EXPECT_EQ(c.on(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(c.handler->colliderList.empty());
    // One step is supplied so that the counter staying at 0 comes from the finished tutorial and
    // not from an empty list.
    c.handler->tutorial_Data.resize(1);
    c.handler->tutorial_Data[0].str = "Step";
    c.handler->ShowTutorial();
    EXPECT_EQ(c.handler->tutorialCounter, 0);
}

// A report names the step it finishes and counts only while that step is the one on the panel.
// Here step 0 is shown, a report for step 1 is refused, and the report for step 0 brings up step
// 1. The same report again is then out of date, and the three further calls find no step left, so
// the counter ends at 2.
TEST(TutorialChain, StepsRunTheirStartEventsOnceAndCallsPastTheLastAreIgnored) {
    ChainScene c({}, 0);
    GameObject& panel = c.engine.find("Managers")->scene().createObject("Panel");
    panel.setActive(false);
    c.handler->tutorialPanel = &panel;
    int started[2] = {0, 0};
    c.handler->tutorial_Data.resize(2);
    // The index is captured by value because the listener runs after the loop variable is gone.
    // The counters are captured by reference so that the test sees them change.
    for (int i = 0; i < 2; ++i)
        c.handler->tutorial_Data[size_t(i)].currentTutorialStartEvent.addListener([&, i] { ++started[i]; });
    EXPECT_FALSE(c.handler->ShowTutorialAfter(0)) << "step 0 is not on the panel yet";
    c.handler->ShowTutorial();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(c.handler->ShowTutorialAfter(1)) << "a report for a later step waits";
    EXPECT_TRUE(c.handler->ShowTutorialAfter(0));
    EXPECT_FALSE(c.handler->ShowTutorialAfter(0)) << "a repeated report skips nothing";
    for (int i = 0; i < 3; ++i) c.handler->ShowTutorial();
    EXPECT_EQ(started[0], 1);
    EXPECT_EQ(started[1], 1);
    EXPECT_EQ(c.handler->tutorialCounter, 2);
}

// A control under a parent of its own, lifted by a spotlight onto an overlay.
struct SpotlightScene {
    DataFolderScope folder;
    Engine engine;
    Ref<Tutorial> spot;
    Ref<GameObject> control, overlay, parent;
    Ref<ui::Button> manual;
    Ref<TouchJoystick> stick;
    std::unique_ptr<ScriptedInput> script;
    int done = 0;

    SpotlightScene(std::string axis, std::string button) {
        Prefs::setInt(PrefKeys::TutorialDone, 0);
        engine.registerScene("Spot", [&](Scene& s) {
            Engine::ConstructionScope scope(s.engine());
            GameObject& canvas = HudBuilder::Canvas(s, "Canvas", 0, true);
            GameObject& bar = HudBuilder::Node(canvas, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 100});
            // With a sibling on each side the control sits at index 1. If it were merely appended
            // on its return it would land at 2, behind "After", so the check on the index catches
            // a lost place.
            HudBuilder::Node(bar, "Before", {0.5f, 0.5f}, {0, 0}, {10, 10});
            control = &HudBuilder::Node(bar, "Control", {0.5f, 0.5f}, {0, 0}, {10, 10});
            HudBuilder::Node(bar, "After", {0.5f, 0.5f}, {0, 0}, {10, 10});
            parent = &bar;
            overlay = &HudBuilder::FullScreen(canvas, "Overlay", {0, 0, 0, 0.5f}).gameObject();
            // Gives the overlay a child of its own, so the lifted control must come after it, at
            // index 1, to be drawn above it.
            HudBuilder::Node(*overlay, "Dim", {0.5f, 0.5f}, {0, 0}, {10, 10});
            overlay->setActive(false);
            manual = &HudBuilder::Button(canvas, "Manual", {0.5f, 0}, {0, 100}, {200, 80}, "OK");
            stick = &s.createObject("Stick").addComponent<TouchJoystick>();
            auto& t = HudBuilder::Node(canvas, "Spotlight", {0.5f, 0.5f}, {0, 0}, {10, 10})
                          .addComponent<Tutorial>();
            t.tutorialObject = control;
            t.overlay = overlay;
            t.AxisInput = axis;
            t.ButtonInput = button;
            t.ManualBtn = manual;
            t.OtherControls = {Ref<TouchControl>(stick.get())};
            // Half a second is 30 frames, so a test that waits 35 or 40 after the spotlight ends
            // has passed it.
            t.TutorialOffTime = 0.5f;
            t.OnEventDone.addListener([this] { ++done; });
            spot = &t;
        });
        engine.boot("Spot");
        script = std::make_unique<ScriptedInput>(engine.service<TouchInput>());
        frames(2);
    }
    // The scripted input is built on the engine's touch input service, so it is released while the
    // engine still exists.
    ~SpotlightScene() { script.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
};

// Two shows in a row on the same spotlight: the manual button ends the first, the touch button the
// second. The other control is disabled while the spotlight is up and enabled again when it has
// ended.
TEST(TutorialSpotlight, WithoutAnAxisOnlyItsButtonOrTheManualButtonEndIt) {
    SpotlightScene sc("", input::kAction);
    sc.spot->ShowTutorial();
    sc.frames(1);
    EXPECT_TRUE(sc.overlay->activeSelf());
    EXPECT_EQ(sc.control->transform().parent(), &sc.overlay->transform());
    EXPECT_EQ(sc.control->transform().siblingIndex(), 1);
    EXPECT_FALSE(sc.stick->enabled());
    // Held for half a second and then let go, so that no turning is left over for the checks that
    // follow.
    sc.script->holdLook({90, 0});
    sc.frames(30);
    sc.script->holdLook({0, 0});
    EXPECT_TRUE(sc.spot->Showing()) << "looking around does not end a spotlight without an axis";
    // Showing() turns false within a frame, but the overlay, the control's place and the done
    // event wait for the off time.
    EXPECT_TRUE(ui::click(*sc.manual));
    sc.frames(1);
    EXPECT_FALSE(sc.spot->Showing());
    EXPECT_EQ(sc.done, 0) << "the end waits its off time";
    sc.frames(35);
    EXPECT_EQ(sc.done, 1);
    EXPECT_FALSE(sc.overlay->activeSelf());
    EXPECT_EQ(sc.control->transform().parent(), &sc.parent->transform());
    EXPECT_EQ(sc.control->transform().siblingIndex(), 1) << "back at its own place";
    EXPECT_TRUE(sc.stick->enabled());
    // The manual button was let go: a second show ends only by the touch button.
    sc.spot->ShowTutorial();
    // The click itself still succeeds, since the button is an ordinary one on the canvas. It just
    // no longer reaches the spotlight, which is still up 40 frames later.
    EXPECT_TRUE(ui::click(*sc.manual));
    sc.frames(40);
    EXPECT_TRUE(sc.spot->Showing());
    sc.script->press(input::kAction);
    sc.frames(40);
    EXPECT_EQ(sc.done, 2);
}

// At a scale of 0.1, a delay on scaled time would need 300 frames. The spotlight appears between
// frame 20 (0.33 real seconds) and frame 32 (0.53), so the delay runs on real time.
TEST(TutorialSpotlight, TheAxisEndsItAndADelayedShowIgnoresTheTimeScale) {
    SpotlightScene sc(input::kLookX, "");
    sc.engine.time().timeScale = 0.1f;
    sc.spot->ShowTutorial(0.5f);
    sc.frames(20);
    EXPECT_FALSE(sc.spot->Showing());
    // Input is blocked by having no current event system. It must be back once the spotlight
    // shows, or the player could not press anything to end it.
    EXPECT_EQ(ui::EventSystem::current(), nullptr) << "no screen input during the delay";
    sc.frames(12);
    EXPECT_TRUE(sc.spot->Showing()) << "half a real second, whatever the time scale";
    EXPECT_NE(ui::EventSystem::current(), nullptr);
    // With the scale back at 1, the 40 frames below last 0.67 seconds on either clock, which is
    // longer than the off time.
    sc.engine.time().timeScale = 1;
    sc.script->look({-5, 0});
    sc.frames(2);
    EXPECT_TRUE(sc.spot->Showing()) << "turning left is not above 0";
    sc.script->look({5, 0});
    sc.frames(40);
    EXPECT_EQ(sc.done, 1);
    // Changed while the scene runs, so a value remembered from start-up would not be enough to
    // keep the spotlight down.
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    sc.spot->ShowTutorial();
    EXPECT_FALSE(sc.spot->Showing()) << "inert once the tutorial is done";
}

TEST(TutorialSteps, TheShippedStepsParseAndEveryInstructionIsTranslated) {
    std::string error;
    const auto steps = TutorialContent::Load(TutorialContent::DefaultPath(), &error);
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(steps.empty()) << error;
    EXPECT_TRUE(steps.back().confirm) << "the closing step is put away with OK";
    std::set<std::string> terms;
    std::ifstream list(ContentFolder::file("l10n/terms.txt"));
    for (std::string line; std::getline(list, line);) terms.insert(line);
    for (const auto& s : steps) EXPECT_TRUE(terms.count(s.str)) << "not in terms.txt: " << s.str;
}

// Each input is paired with a fragment that its error must contain, so the message has to point at
// the cause or at the step, counted from 0. The last case gives "start" as plain text where a list
// is required.
TEST(TutorialSteps, BrokenFilesGiveNoStepsAndSayWhy) {
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {"not json", "expected an object"},
        {"{\"steps\": {}}", "expected an object"},
        {"{\"steps\": []}", "no steps"},
        {"{\"steps\": [5]}", "step 0 is not an object"},
        {"{\"steps\": [{\"trigger\": \"X\"}]}", "step 0"},
        {"{\"steps\": [{\"str\": \"\"}]}", "step 0 has no instruction"},
        {"{\"steps\": [{\"str\": \"A\", \"start\": \"finish\"}]}", "step 0"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message from the previous one cannot satisfy the check.
        std::string error;
        EXPECT_TRUE(TutorialContent::Parse(c.json, &error).empty()) << c.json;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // The counterpart with the same keys in their proper shapes, showing that the rejections above
    // come from the values and not from the keys.
    const auto ok = TutorialContent::Parse(
        R"({"steps": [{"str": "A", "trigger": "M", "start": ["x"], "confirm": true}]})", &error);
    ASSERT_EQ(ok.size(), 1u) << error;
    EXPECT_EQ(ok[0].trigger, "M");
    EXPECT_EQ(ok[0].start, std::vector<std::string>{"x"});
    EXPECT_TRUE(ok[0].confirm);
}

}  // namespace
}  // namespace qm::testing
