// The player in the shop: walking with the stick, freezing and release, the look pad following the
// on-screen controls, moves to stand points, and pointer events on objects.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "ShopFixture.h"
#include "engine/character/FirstPersonController.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/MouseEvents.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

FirstPersonController& controller() {
    return *GameManager::Instance()->player->getComponent<FirstPersonController>();
}
// Returns a copy, so a stored start position stays put while the player moves on.
glm::vec3 playerPos() {
    return GameManager::Instance()->player->transform().position();
}
// From the cashier's start behind the counter onto the open floor, still facing the room.
void stepOntoTheFloor(qm::testing::ScriptedPlayer& p) {
    GameManager::Instance()->player->transform().setPosition({2.2f, 0, 0.5f});
    p.frames(2);
}

TEST_F(ShopTest, StickWalksThePlayerAboutFourMetresInASecond) {
    auto& p = play();
    stepOntoTheFloor(p);
    glm::vec3 start = playerPos();
    glm::vec3 forward = GameManager::Instance()->player->transform().forward();
    p.walk({0, 1});
    p.wait(1.0f);
    p.walk({0, 0});
    glm::vec3 moved = playerPos() - start;
    // 4 m/s, less the speed ramp (10/s): about a third of a metre.
    EXPECT_NEAR(glm::dot(moved, glm::normalize(glm::vec3(forward.x, 0, forward.z))), 3.67f, 0.15f);
    EXPECT_NEAR(playerPos().y, 0.0f, 0.05f) << "stays on the floor";
    p.wait(0.5f);
    // Half a second at the full 4 m/s would add 2 m, so the 0.4 m tolerance allows a short slide
    // but not continued walking.
    EXPECT_NEAR(glm::length(playerPos() - start), glm::length(moved), 0.4f)
        << "stops soon after the stick is let go";
}

TEST_F(ShopTest, ClosingTheStoreDuringTheTutorialFreezesThePlayerUntilAPickUp) {
    auto& p = playWithBoxes(/*tutorialDone=*/false);
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    ASSERT_FALSE(p.isShown("StoreBtn")) << "the store button waits for the tutorial";
    // Shown directly in place of the tutorial step, since no tutorial object is set up here to do
    // it.
    UIManager::Instance()->storeBtn->setActive(true);  // the tutorial's store step shows it
    ASSERT_TRUE(p.press("StoreBtn"));
    ASSERT_TRUE(p.isShown("Store_Panel"));
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_FALSE(p.isShown("Store_Panel"));
    EXPECT_FALSE(p.isShown("StoreBtn")) << "closing the store in the tutorial hides its button again";
    FirstPersonController& fp = controller();
    // A freeze shows in three values together: the tween flag and the two zeroed speeds. The
    // pick-up further down must undo all three.
    EXPECT_TRUE(fp.isTweening);
    EXPECT_EQ(fp.MoveSpeed, 0);
    EXPECT_EQ(fp.RotationSpeed, 0);

    glm::vec3 start = playerPos();
    // Backwards, away from the box, so nothing in front of the player can account for standing
    // still. The stick is not let go afterwards, and the last check depends on that.
    p.walk({0, -1});
    p.wait(0.5f);
    EXPECT_NEAR(glm::length(playerPos() - start), 0.0f, 1e-4f) << "frozen: the stick does nothing";
    EXPECT_FALSE(p.lookAt("Door")) << "nor does the look pad";

    // Works while frozen because the player has neither moved nor turned, so the aim still rests
    // on the box.
    ASSERT_TRUE(p.press("PickDropBtn")) << "still aiming at the box";
    EXPECT_FALSE(fp.isTweening) << "picking up releases the player";
    EXPECT_EQ(fp.MoveSpeed, 4);
    EXPECT_EQ(fp.SprintSpeed, 6);
    EXPECT_EQ(fp.RotationSpeed, 1);
    p.wait(0.5f);
    // No new walk() is needed, as the stick is still held back. Half a second at 4 m/s is 2 m less
    // the ramp, comfortably over 1 m.
    EXPECT_GT(glm::length(playerPos() - start), 1.0f) << "walking backwards again";
}

TEST_F(ShopTest, HiddenControlsStopTheLookPadAndTheStick) {
    auto& p = play();
    stepOntoTheFloor(p);
    // True fades the controls out, false brings them back.
    UIManager::Instance()->Controls_Fader(true);
    glm::vec3 start = playerPos();
    p.script().touchDown({100, 100});  // on the stick's corner
    // A frame between touching and moving lets the press register at its starting point before the
    // drag of 200 px begins.
    p.frames(1);
    p.script().touchMove({100, 300});
    p.wait(0.3f);
    p.script().touchUp({100, 300});
    EXPECT_NEAR(glm::length(playerPos() - start), 0.0f, 1e-4f);
    EXPECT_FALSE(p.lookAt("Door"));

    UIManager::Instance()->Controls_Fader(false);
    ASSERT_TRUE(p.lookAt("Door"));
    // The same drag as above. That it walks now shows the earlier standstill came from the faded
    // controls and not from a touch that misses the stick.
    p.script().touchDown({100, 100}, 3);
    p.frames(1);
    p.script().touchMove({100, 300}, 3);
    p.wait(0.3f);
    EXPECT_GT(glm::length(playerPos() - start), 0.3f) << "the on-screen stick walks";
}

TEST_F(ShopTest, MoveToATiltedStandPointTurnsTheBodyUprightAndPitchesTheView) {
    auto& p = play();
    GameManager* gm = GameManager::Instance();
    struct Case {
        glm::vec3 at;
        glm::vec3 euler;  // the stand point's pitch, yaw, roll
        float pitch;      // the view's pitch there, -180...180
    };
    // The second case has a roll of 25 degrees and no pitch: the roll must reach neither the body
    // nor the expected view pitch. The third covers looking up, with a negative pitch.
    const Case cases[] = {{{0.5f, 0, 0.5f}, {30, 90, 0}, 30},
                          {{-1, 0, 1.5f}, {0, -45, 25}, 0},
                          {{1.5f, 0, -1}, {-20, 180, 0}, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "stand point " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        GameObject& stand = engine->activeScene()->createObject("StandPoint");
        stand.transform().setPosition(c.at);
        stand.transform().setEulerAngles(c.euler);
        // Each move starts where the last one ended. The three points differ, so the division for
        // halfway has a non-zero distance under it.
        glm::vec3 from = playerPos();
        gm->SetPlayerPosition(stand.transform());
        p.wait(0.25f);
        float halfway = glm::distance(playerPos(), from) / glm::distance(stand.transform().position(), from);
        EXPECT_GT(halfway, 0.1f);
        EXPECT_LT(halfway, 0.95f) << "moves over 0.5 s rather than jumping";
        // Brings the total to 0.6 s, past the end of the 0.5 s move.
        p.wait(0.35f);
        Transform& body = gm->player->transform();
        EXPECT_NEAR(glm::distance(body.position(), stand.transform().position()), 0, 0.02f);
        // The body's own up vector in world space. Its y is 1 only without pitch or roll; a body
        // that took over the 30 degree pitch would give about 0.87.
        glm::vec3 up = body.rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.y, 1, 1e-4f) << "the body turns about the vertical axis only";
        // The remainder makes equal directions compare as equal: 315 against -45 differs by 360,
        // which becomes 0. The pitch below is folded likewise, from 340 to -20.
        EXPECT_NEAR(std::remainder(body.eulerAngles().y - c.euler.y, 360.0f), 0, 0.1f);
        float pitch = std::remainder(gm->playerChild->transform().localEulerAngles().x, 360.0f);
        EXPECT_NEAR(pitch, c.pitch, 0.1f) << "the camera pivot takes the stand point's pitch";
    }
}

TEST_F(ShopTest, PointerEventsFollowThePressOnTheObject) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    auto& events = engine->find("ItemBox_0")->addComponent<MouseEvents>();
    std::vector<std::string> seen;
    events.mouseDownEvent.addListener([&] { seen.push_back("down"); });
    events.mouseUpEvent.addListener([&] { seen.push_back("up"); });
    events.mouseExitEvent.addListener([&] { seen.push_back("exit"); });
    // The middle of the screen, where the box is after standBefore has turned the view to it.
    const glm::vec2 centre = engine->service<TouchInput>().screenSize * 0.5f;

    p.script().touchDown(centre + glm::vec2(0, 400));  // above the box: nothing
    // Frames after each touch change keep the steps apart, so that press, slide and release are
    // seen one after another.
    p.frames(2);
    p.script().touchUp(centre + glm::vec2(0, 400));
    p.frames(2);
    EXPECT_TRUE(seen.empty());

    p.script().touchDown(centre);
    p.frames(2);
    p.script().touchMove(centre + glm::vec2(0, 400));
    p.frames(2);
    p.script().touchUp(centre + glm::vec2(0, 400));
    p.frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "exit", "up"}))
        << "released off the object still ends the press";
}

// The view turns by a fixed amount per pixel of pointer travel, however the travel is cut into
// events and frames: the left-drag on the look pad and the captured mouse look alike, and the same
// again after a panel froze and released the player.
TEST_F(ShopTest, LookTurnsAFixedAmountPerPixel) {
    auto& p = play();
    stepOntoTheFloor(p);
    DesktopInput desktop(engine->service<TouchInput>());
    desktop.followOnScreenControls = true;
    auto* pad = GameManager::Instance()->player->getComponentInChildren<TouchLookPad>();
    const glm::vec2 screen = engine->service<TouchInput>().screenSize;
    // The pad's rectangle is in fractions of the screen, x and y for the corner, z and w for the
    // size. With x 0.5 and z 0.5 the centre lies at 0.75 of the width.
    const glm::vec2 padCentre{(pad->rect.x + pad->rect.z * 0.5f) * screen.x,
                              (pad->rect.y + pad->rect.w * 0.5f) * screen.y};
    auto yaw = [] {
        glm::vec3 f = GameManager::Instance()->player->transform().forward();
        // Measured from +z towards +x and jumping between 180 and -180, which is why the
        // difference is folded with a remainder: 170 to -170 counts as 20.
        return glm::degrees(std::atan2(f.x, f.z));
    };
    struct Case {
        const char* name;
        bool mouseLook;  // captured pointer, else a left-drag on the look pad
        float pixels;
        // framesPerMove 0 means one frame for every four moves, so 40 moves take 10 frames and
        // none is left unprocessed.
        int moves, framesPerMove;
        float frameSeconds;
    } cases[] = {
        {"drag 100 px at once", false, 100, 1, 1, 1 / 60.0f},
        {"drag 200 px in 40 moves", false, 200, 40, 1, 1 / 60.0f},
        {"drag 200 px, 4 moves a frame at 20 fps", false, 200, 40, 0, 1 / 20.0f},
        {"mouse look 100 px at once", true, 100, 1, 1, 1 / 60.0f},
        {"mouse look 200 px in 40 moves at 20 fps", true, 200, 40, 1, 1 / 20.0f},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (round ? " after a freeze" : ""));
            desktop.setMouseLook(c.mouseLook);
            engine->step(c.frameSeconds);
            const float degreesPerPixel = c.mouseLook ? desktop.mouseDegreesPerPixel : pad->degreesPerPixel;
            const float expected = c.pixels * degreesPerPixel * controller().RotationSpeed;
            const float before = yaw();
            // Starts half the travel left of the centre, so a 200 px drag runs from -100 to +100
            // around it.
            glm::vec2 at = padCentre - glm::vec2(c.pixels * 0.5f, 0);
            if (!c.mouseLook) desktop.mouseButton(1, true, at);
            engine->step(c.frameSeconds);
            const float step = c.pixels / float(c.moves);
            for (int i = 0; i < c.moves; ++i) {
                at.x += step;
                desktop.mouseMotion(at, {step, 0});
                if (c.framesPerMove || i % 4 == 3) engine->step(c.frameSeconds);
            }
            if (!c.mouseLook) desktop.mouseButton(1, false, at);
            engine->step(c.frameSeconds);
            EXPECT_NEAR(std::remainder(yaw() - before, 360.0f), expected, 0.5f);
        }
        // Freezes and releases the player, so the second round repeats the same cases on a
        // controller that has been through both.
        controller().ChangeMoveSpeed(false);
        controller().ChangeMoveSpeed(true);
    }
    // The last case leaves mouse look on, so it is switched off before desktop goes out of scope.
    desktop.setMouseLook(false);
}

}  // namespace
