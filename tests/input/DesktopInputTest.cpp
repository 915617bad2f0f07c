/*
 * Drives keyboard, mouse and gamepad input through the desktop layer and checks what the shared
 * touch input reports. Key and mouse events are built as SDL events and pass through the adapter,
 * while the pad tests call the desktop layer directly. The events of a step are sent first, then
 * one frame is run, and only then are axes, buttons and touches read. The last test adds on-screen
 * controls to the scene and checks that desktop input follows their active state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/SdlInputAdapter.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"

namespace {

using namespace qm::input;

// Member order matters: the desktop layer is built on the engine's touch input and the adapter on
// the desktop layer, so each must be declared after what it refers to.
struct Desk {
    qm::Engine engine;
    qm::TouchInput& in = engine.service<qm::TouchInput>();
    qm::DesktopInput desk{in};
    qm::SdlInputAdapter sdl{desk};
    glm::vec2 window{800, 600};
    void frame() { engine.step(1.0f / 60); }
    void key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        sdl.handle(e, window);
    }
    void mouseButton(int button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(button);
        e.button.x = x;
        e.button.y = y;
        sdl.handle(e, window);
    }
    void mouseMove(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        sdl.handle(e, window);
    }
};

TEST(DesktopInput, KeysMoveAndPressButtonsEvenWhenReleasedBeforeTheFrame) {
    Desk d;
    d.key(SDL_SCANCODE_W, true);
    d.key(SDL_SCANCODE_A, true);
    d.frame();
    EXPECT_EQ(d.in.move(), glm::vec2(-1, 1));
    d.key(SDL_SCANCODE_SPACE, true);
    d.key(SDL_SCANCODE_SPACE, false);  // a quick tap between two frames
    d.frame();
    EXPECT_TRUE(d.in.buttonDown(kJump));
    d.key(SDL_SCANCODE_LSHIFT, true);
    d.frame();
    EXPECT_TRUE(d.in.button(kSprint));
    // W, A and Shift are still down here and no key-up is ever sent, so the loss of focus alone
    // has to let them go. Otherwise the player would keep walking.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    d.sdl.handle(focus, d.window);
    d.frame();
    EXPECT_EQ(d.in.move(), glm::vec2(0));
    EXPECT_FALSE(d.in.button(kSprint));
}

TEST(DesktopInput, LeftClickIsATouchAndRightDragTurnsTheView) {
    Desk d;
    // SDL counts y down from the top, so y 100 in the 600 high window becomes 600 - 100 = 500.
    d.mouseButton(SDL_BUTTON_LEFT, true, 200, 100);
    d.frame();
    ASSERT_EQ(d.in.touchCount(), 1);
    EXPECT_EQ(d.in.touch(0).fingerId, kMouseFinger);
    EXPECT_EQ(d.in.touch(0).position, glm::vec2(200, 500)) << "y counts up from the bottom";
    d.mouseButton(SDL_BUTTON_LEFT, false, 200, 100);
    d.mouseMove(210, 100, 10, 0);  // no right button: no turn
    d.frame();
    EXPECT_EQ(d.in.look(), glm::vec2(0));
    d.mouseButton(SDL_BUTTON_RIGHT, true, 210, 100);
    // The turn is 0.1 per pixel: 20 px right gives 2.0. SDL's yrel is negative for upward motion,
    // so -10 gives +1.0.
    d.mouseMove(230, 90, 20, -10);  // right and up
    d.frame();
    EXPECT_NEAR(d.in.axis(kLookX), 2.0f, 1e-4f);
    EXPECT_NEAR(d.in.axis(kLookY), 1.0f, 1e-4f);
}

TEST(DesktopInput, GamepadSticksMoveAndLookWithADeadZone) {
    Desk d;
    d.desk.padAxis(qm::PadAxis::LeftY, 0.1f);  // inside the dead zone
    d.desk.padAxis(qm::PadAxis::RightX, 1.0f);
    d.frame();
    EXPECT_EQ(d.in.axis(kVertical), 0.0f);
    // A full stick turns 180 degrees per second, so one frame of 1/60 s gives 3 degrees.
    EXPECT_NEAR(d.in.axis(kLookX), 180.0f / 60, 1e-3f) << "degrees per second times the frame";
    d.desk.padButton(qm::PadButton::South, true);
    d.frame();
    EXPECT_TRUE(d.in.buttonDown(kJump));
}

// Keys and mouse stand for the on-screen joystick and look pad: when the scene switches those off
// (a panel is open) the desktop does nothing either, and mouse look lets the pointer go.
TEST(DesktopInput, FollowsTheOnScreenControlsAndMouseLookGivesThePointerBack) {
    Desk d;
    d.desk.followOnScreenControls = true;
    qm::GameObject& rig = d.engine.createObject("InputRig");
    d.engine.createObject("Joystick", &rig.transform()).addComponent<qm::TouchJoystick>();
    d.engine.createObject("LookPad", &rig.transform()).addComponent<qm::TouchLookPad>();
    d.frame();

    d.key(SDL_SCANCODE_TAB, true);  // mouse look: moves turn without a button
    d.frame();
    EXPECT_TRUE(d.desk.pointerCaptured());
    d.mouseMove(0, 0, 10, 0);
    d.key(SDL_SCANCODE_W, true);
    d.frame();
    EXPECT_NEAR(d.in.axis(kLookX), 1.0f, 1e-4f);
    EXPECT_EQ(d.in.axis(kVertical), 1.0f);

    // W stays held from here to the end of the test, with no key-up sent.
    rig.setActive(false);  // a panel hides the controls
    d.frame();
    EXPECT_FALSE(d.desk.pointerCaptured()) << "the panel needs the cursor";
    EXPECT_FALSE(d.desk.relativeMouse());
    d.mouseButton(SDL_BUTTON_RIGHT, true, 0, 0);
    d.mouseMove(0, 0, 10, 0);
    d.frame();
    EXPECT_EQ(d.in.look(), glm::vec2(0));
    EXPECT_EQ(d.in.axis(kVertical), 0.0f) << "W held through the panel does not walk";
    // The right button is let go before the rig returns, so the capture checked next comes from
    // mouse look and not from a held drag.
    d.mouseButton(SDL_BUTTON_RIGHT, false, 0, 0);

    rig.setActive(true);  // panel closed: mouse look comes back, W walks again
    d.frame();
    EXPECT_TRUE(d.desk.pointerCaptured());
    d.frame();
    // No new key-down was sent: the held W counts again once the controls are back.
    EXPECT_EQ(d.in.axis(kVertical), 1.0f);

    // The rig stays active this time, so it is the key that ends mouse look, and the same press
    // also reports the pause button.
    d.key(SDL_SCANCODE_ESCAPE, true);  // pause: the cursor is free for the pause panel
    d.frame();
    EXPECT_FALSE(d.desk.mouseLook());
    EXPECT_TRUE(d.in.buttonDown(kPause));
}

}  // namespace
