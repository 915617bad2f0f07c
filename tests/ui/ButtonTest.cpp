/*
 * Checks how pointer input finds a button and when a press becomes a click. The tests build
 * elements under the fixture's root, then either use the click helper or send pointerDown,
 * pointerMove and pointerUp themselves to look at the steps between. Stacking follows sibling
 * order, so the order in which elements are created is part of each setup. Counters and logs
 * filled by listeners show what the button really received, alongside the result that click
 * returns.
 */
#include "UiFixture.h"

using namespace qm::ui;

using UiButton = UiFixture;

TEST_F(UiButton, ReplacingListenersKeepsPersistentBindings) {
    Button& b = UiBuilder::button(root(), "Back", "Back");
    std::vector<std::string> calls;
    b.onClick.bindPersistent([&] { calls.push_back("scene"); });
    b.onClick.addListener([&] { calls.push_back("first"); });
    // Drops "first" but not the persistent binding, which also runs ahead of the listener added
    // afterwards.
    b.onClick.removeAllListeners();
    b.onClick.addListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(click(b));
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "second"}));
}

TEST_F(UiButton, ClickGoesToTheTopmostElementUnderThePointer) {
    Button& under = UiBuilder::button(root(), "Under", "Under");
    int underClicks = 0;
    under.onClick.addListener([&] { ++underClicks; });
    Image& cover = UiBuilder::image(root(), "Panel", {0, 0, 0, 0});  // invisible, still blocks
    cover.element().stretch();
    EXPECT_FALSE(click(under));
    EXPECT_EQ(underClicks, 0);

    cover.raycastTarget = false;
    EXPECT_TRUE(click(under));
    // Blocking is restored before the object is switched off, so the next click can get through
    // for one reason alone: the cover is inactive.
    cover.raycastTarget = true;
    cover.gameObject().setActive(false);
    EXPECT_TRUE(click(under));
    // A later sibling is drawn and hit on top; moving the button last brings it back over.
    cover.gameObject().setActive(true);
    under.transform().setAsLastSibling();
    EXPECT_TRUE(click(under));
    EXPECT_EQ(underClicks, 3);
}

TEST_F(UiButton, NotInteractableButtonSwallowsTheClickAndShowsDisabledTint) {
    Button& b = UiBuilder::button(root(), "Buy", "Buy");
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    b.interactable = false;
    EXPECT_FALSE(click(b));
    // The tint is read after a layout pass, so it need not change at the moment interactable is
    // set.
    ui().layout();
    EXPECT_EQ(b.targetGraphic->tint, b.colors.disabled);
    b.interactable = true;
    EXPECT_TRUE(click(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, ClickWithTheEventSystemOffDoesNothing) {
    Button& b = UiBuilder::button(root(), "Store", "Store");
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    events->gameObject().setActive(false);
    EXPECT_FALSE(click(b));
    // With the event system off, the raw calls must also report that the UI took nothing, even
    // directly over the button.
    EXPECT_FALSE(ui().pointerDown(b.element().screenRect().center()));
    EXPECT_FALSE(ui().isPointerOverUi(b.element().screenRect().center()));
    EXPECT_EQ(clicks, 0);
    events->gameObject().setActive(true);
    EXPECT_TRUE(click(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButton, SwitchingTheEventSystemOffMidPressCancelsTheClick) {
    Button& b = UiBuilder::button(root(), "Store", "Store");
    int clicks = 0, ups = 0;
    b.onClick.addListener([&] { ++clicks; });
    b.onPointerUp.addListener([&] { ++ups; });
    glm::vec2 at = b.element().screenRect().center();
    EXPECT_TRUE(ui().pointerDown(at));
    EXPECT_TRUE(b.isPressed());
    events->gameObject().setActive(false);
    events->gameObject().setActive(true);  // back on, but that press is gone
    ui().pointerUp(at);
    EXPECT_EQ(clicks, 0);
    // One release in total is required; whether it comes from the switch-off or from pointerUp is
    // left open.
    EXPECT_EQ(ups, 1) << "press feedback still gets its release";
}

TEST_F(UiButton, ReleaseAwayFromTheButtonIsNoClickButPressAndReleaseFire) {
    Button& b = UiBuilder::button(root(), "Plus", "+");
    std::vector<std::string> seen;
    b.onPointerDown.addListener([&] { seen.push_back("down"); });
    b.onPointerUp.addListener([&] { seen.push_back("up"); });
    b.onClick.addListener([&] { seen.push_back("click"); });
    glm::vec2 at = b.element().screenRect().center();
    ui().pointerDown(at);
    ui().pointerMove({5, 5});
    // The release goes to the button that was pressed, not to whatever lies under the pointer, so
    // "up" arrives although the pointer has left.
    ui().pointerUp({5, 5});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiButton, FadingGroupThatStopsBlockingLetsClicksThroughAtOnce) {
    Button& behind = UiBuilder::button(root(), "World", "World");
    int behindClicks = 0;
    behind.onClick.addListener([&] { ++behindClicks; });
    Element& controls = UiBuilder::element(root(), "Controls");
    controls.stretch();
    auto& group = controls.gameObject().addComponent<CanvasGroup>();
    Button& joystick = UiBuilder::button(controls, "Jump", "Jump");
    joystick.element().place({1, 0}, {-100, 100}, {150, 150});
    int jumpClicks = 0;
    joystick.onClick.addListener([&] { ++jumpClicks; });
    Image& pad = UiBuilder::image(controls, "LookPad", {1, 1, 1, 0.1f});
    pad.element().stretch();
    // The pad was created last and would cover the jump button; index 0 puts it beneath its
    // sibling. It still covers the world button, because its parent comes later under the root.
    pad.transform().setSiblingIndex(0);  // under the jump button, over the world button

    EXPECT_FALSE(click(behind)) << "the look pad covers it";
    EXPECT_TRUE(click(joystick));

    // Hide the controls: touches stop at once, the alpha runs down over 0.35 s.
    group.blocksRaycasts = false;
    group.interactable = false;
    // Starts below any real alpha, so the check after the loop also fails if the button was never
    // in the draw list.
    float alphaSeen = -1;
    // 21 frames at 60 per second make the 0.35 s. At frame 3 the group's alpha is 1 - 3/21, about
    // 0.86, so the button is still plainly drawn while clicks already pass through it.
    for (int frame = 0; frame < 21; ++frame) {
        group.alpha = 1.0f - float(frame) / 21.0f;
        engine.step(1.0f / 60.0f);
        if (frame == 3) {
            EXPECT_TRUE(click(behind)) << "passes through while still visible";
            EXPECT_FALSE(click(joystick));
            for (const DrawItem& d : ui().drawList())
                if (d.element == &joystick.element()) alphaSeen = d.alpha;
        }
    }
    EXPECT_GT(alphaSeen, 0.8f);
    EXPECT_EQ(behindClicks, 1);
    EXPECT_EQ(jumpClicks, 1);
}
