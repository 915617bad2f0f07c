/*
 * Checks how scripted fingers, button presses and held axes become per-frame input state. The
 * script queues an action, the next engine step applies it, and the test then reads the touch
 * input, so a step must run between a finger's press and its move. Three controls under one parent
 * object turn touches into axes and buttons, and switching that parent off releases them together.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"

namespace {

using namespace qm::input;

// The gameplay controls rig on a 1000 x 500 screen: joystick bottom-left, look pad on the right
// half, a jump button in the bottom-right corner.
struct Rig {
    qm::Engine engine;
    qm::TouchInput& in = engine.service<qm::TouchInput>();
    qm::ScriptedInput script{in};
    qm::GameObject& rig = engine.createObject("inputRig");
    qm::TouchJoystick* stick;
    qm::TouchLookPad* pad;
    qm::TouchButton* jump;
    Rig() {
        // Control rects are fractions of this size, so the pixel positions in the tests depend on
        // it. The stick covers x 0 to 300 and y 0 to 250, with y counted up from the bottom.
        in.screenSize = {1000, 500};
        stick = &engine.createObject("Joystick", &rig.transform()).addComponent<qm::TouchJoystick>();
        stick->rect = {0, 0, 0.3f, 0.5f};
        stick->radius = 0.1f;  // 50 px
        pad = &engine.createObject("LookPad", &rig.transform()).addComponent<qm::TouchLookPad>();
        // The pad starts at y 100, just where the jump button's rect ends, so a tap at (950, 50)
        // lands on the button alone.
        pad->rect = {0.5f, 0.2f, 0.5f, 0.8f};
        jump = &engine.createObject("JumpButton", &rig.transform()).addComponent<qm::TouchButton>();
        jump->rect = {0.85f, 0, 0.15f, 0.2f};
        jump->button = kJump;
    }
    void frame() { engine.step(1.0f / 60); }
};

TEST(TouchInput, APressIsDownForOneFrameAndHeldThroughIt) {
    Rig r;
    r.script.press(kJump);
    r.frame();
    EXPECT_TRUE(r.in.buttonDown(kJump));
    EXPECT_TRUE(r.in.button(kJump));
    r.frame();
    EXPECT_FALSE(r.in.buttonDown(kJump));
    EXPECT_FALSE(r.in.button(kJump));
    // The release is an edge as well: it shows in the frame after the press and is gone in the
    // next.
    EXPECT_TRUE(r.in.buttonUp(kJump));
    r.frame();
    EXPECT_FALSE(r.in.buttonUp(kJump));
}

TEST(TouchInput, ATapShowsOneBeganFrameThenItsEnd) {
    Rig r;
    r.script.tap({400, 300}, 3);
    r.frame();
    ASSERT_EQ(r.in.touchCount(), 1);
    EXPECT_EQ(r.in.touch(0).phase, qm::TouchPhase::Began);
    EXPECT_EQ(r.in.touch(0).fingerId, 3);
    EXPECT_EQ(r.in.touch(0).position, glm::vec2(400, 300));
    r.frame();
    ASSERT_EQ(r.in.touchCount(), 1);
    EXPECT_EQ(r.in.touch(0).phase, qm::TouchPhase::Ended);
    r.frame();
    EXPECT_EQ(r.in.touchCount(), 0);
}

TEST(TouchInput, JoystickLookPadAndButtonTurnFingersIntoAxesAndButtons) {
    Rig r;
    r.script.touchDown({100, 100}, 1);  // on the joystick
    r.script.touchDown({700, 300}, 2);  // on the look pad
    r.frame();
    // The stick measures from where the finger went down, not from the middle of its rect. The
    // offset (25, 50) is about 55.9 px long, more than the 50 px radius, so it is scaled to length
    // 1: about 0.45 across and 0.89 up.
    r.script.touchMove({125, 150}, 1);  // half a radius right, a full radius up
    r.script.touchMove({800, 280}, 2);  // 100 px right, 20 px down
    r.frame();
    EXPECT_NEAR(r.in.axis(kHorizontal), 25.0f / glm::length(glm::vec2(25, 50)), 1e-4f)
        << "clamped to the unit circle";
    EXPECT_NEAR(r.in.axis(kVertical), 50.0f / glm::length(glm::vec2(25, 50)), 1e-4f);
    // The pad turns 0.15 per pixel: 100 px gives 15, and 20 px down gives -3.
    EXPECT_NEAR(r.in.axis(kLookX), 15.0f, 1e-4f);
    EXPECT_NEAR(r.in.axis(kLookY), -3.0f, 1e-4f);
    r.frame();
    EXPECT_EQ(r.in.axis(kLookX), 0.0f) << "look is a per-frame turn";
    EXPECT_GT(r.in.axis(kVertical), 0.8f) << "the stick holds while the finger stays";
    EXPECT_EQ(r.in.touchCount(), 2) << "fingers on controls are still touches";

    r.script.tap({950, 50}, 4);  // the jump button
    r.frame();
    EXPECT_TRUE(r.in.buttonDown(kJump));
    r.script.tap({700, 20}, 5);  // outside every control
    r.frame();
    EXPECT_FALSE(r.in.buttonDown(kJump));
}

TEST(TouchInput, SwitchingTheRigOffLetsGoAndFingersStartingOutsideAreIgnored) {
    Rig r;
    r.script.touchDown({500, 400}, 1);  // outside the joystick, then dragged over it
    r.frame();
    r.script.touchMove({100, 100}, 1);
    r.frame();
    EXPECT_EQ(r.in.axis(kHorizontal), 0.0f);
    r.script.touchDown({100, 100}, 2);
    r.frame();
    // 50 px to the right is exactly one radius, hence a full 1.0.
    r.script.touchMove({150, 100}, 2);
    r.frame();
    EXPECT_NEAR(r.in.axis(kHorizontal), 1.0f, 1e-4f);
    r.rig.setActive(false);
    r.frame();
    EXPECT_EQ(r.in.axis(kHorizontal), 0.0f);
    // Finger 2 was never lifted. A control takes a finger only when it goes down on it, so the
    // stick stays at rest until a new press.
    r.rig.setActive(true);
    r.frame();
    EXPECT_EQ(r.in.axis(kHorizontal), 0.0f) << "the stick does not grab a finger already down";
}

TEST(TouchInput, HeldAxesAddUpAndClampAndTimedStepsRunAtTheirGameTime) {
    Rig r;
    r.script.holdAxis(kVertical, 0.75f);
    // Holds are kept per source and summed: 0.75 + 1 = 1.75, clamped to 1. Setting the keyboard's
    // hold to 0 below leaves the script's 0.75 in place.
    r.in.holdAxis(kVertical, "keyboard", 1);
    r.frame();
    EXPECT_EQ(r.in.axis(kVertical), 1.0f);
    r.in.holdAxis(kVertical, "keyboard", 0);
    bool ran = false;
    r.script.at(0.5, [&](qm::ScriptedInput& s) {
        ran = true;
        s.holdAxis(kVertical, 0);
    });
    r.frame();
    EXPECT_EQ(r.in.axis(kVertical), 0.75f);
    // With the two frames already run this makes 32, about 0.53 s of game time, which is past the
    // step's 0.5 s. The check before the loop sits at about 0.03 s, when the step must not have
    // run yet.
    for (int i = 0; i < 30; ++i) r.frame();
    EXPECT_TRUE(ran);
    EXPECT_EQ(r.in.axis(kVertical), 0.0f);
}

}  // namespace
