// The player in the shop: walking with the stick, freezing and release, the look pad following the
// on-screen controls, and pointer events on objects.
#include <glm/glm.hpp>

#include "ShopFixture.h"
#include "engine/character/FirstPersonController.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/MouseEvents.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

FirstPersonController& controller() {
    return *GameManager::Instance()->player->getComponent<FirstPersonController>();
}
glm::vec3 playerPos() {
    return GameManager::Instance()->player->transform().position();
}

TEST_F(ShopTest, StickWalksThePlayerAboutFourMetresInASecond) {
    auto& p = play();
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
    EXPECT_NEAR(glm::length(playerPos() - start), glm::length(moved), 0.4f)
        << "stops soon after the stick is let go";
}

TEST_F(ShopTest, ClosingTheStoreDuringTheTutorialFreezesThePlayerUntilAPickUp) {
    auto& p = play(/*tutorialDone=*/false);
    ASSERT_TRUE(p.standBefore("DeliveryBox_0", 1.5f));
    UIManager::Instance()->Open_Store();
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    FirstPersonController& fp = controller();
    EXPECT_TRUE(fp.isTweeing);
    EXPECT_EQ(fp.MoveSpeed, 0);
    EXPECT_EQ(fp.RotationSpeed, 0);

    glm::vec3 start = playerPos();
    p.walk({0, -1});
    p.wait(0.5f);
    EXPECT_NEAR(glm::length(playerPos() - start), 0.0f, 1e-4f) << "frozen: the stick does nothing";
    EXPECT_FALSE(p.lookAt("Door")) << "nor does the look pad";

    ASSERT_TRUE(p.press("PickDropBtn")) << "still aiming at the box";
    EXPECT_FALSE(fp.isTweeing) << "picking up releases the player";
    EXPECT_EQ(fp.MoveSpeed, 4);
    EXPECT_EQ(fp.SprintSpeed, 6);
    EXPECT_EQ(fp.RotationSpeed, 1);
    p.wait(0.5f);
    EXPECT_GT(glm::length(playerPos() - start), 1.0f) << "walking backwards again";
}

TEST_F(ShopTest, HiddenControlsStopTheLookPadAndTheStick) {
    auto& p = play();
    UIManager::Instance()->Controls_Fader(true);
    glm::vec3 start = playerPos();
    p.script().touchDown({100, 100});  // on the stick's corner
    p.frames(1);
    p.script().touchMove({100, 300});
    p.wait(0.3f);
    p.script().touchUp({100, 300});
    EXPECT_NEAR(glm::length(playerPos() - start), 0.0f, 1e-4f);
    EXPECT_FALSE(p.lookAt("Door"));

    UIManager::Instance()->Controls_Fader(false);
    ASSERT_TRUE(p.lookAt("Door"));
    p.script().touchDown({100, 100}, 3);
    p.frames(1);
    p.script().touchMove({100, 300}, 3);
    p.wait(0.3f);
    EXPECT_GT(glm::length(playerPos() - start), 0.3f) << "the on-screen stick walks";
}

TEST_F(ShopTest, PointerEventsFollowThePressOnTheObject) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("DeliveryBox_0", 1.5f));
    auto& events = engine->find("DeliveryBox_0")->addComponent<MouseEvents>();
    std::vector<std::string> seen;
    events.mouseDownEvent.addListener([&] { seen.push_back("down"); });
    events.mouseUpEvent.addListener([&] { seen.push_back("up"); });
    events.mouseExitEvent.addListener([&] { seen.push_back("exit"); });
    const glm::vec2 centre = engine->service<TouchInput>().screenSize * 0.5f;

    p.script().touchDown(centre + glm::vec2(0, 400));  // above the box: nothing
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

}  // namespace
