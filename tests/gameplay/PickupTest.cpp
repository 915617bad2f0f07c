// Aiming, carrying and dropping delivery boxes, and taps on interactables, played through the
// HUD in the real shop scene.
#include <glm/glm.hpp>

#include "ShopFixture.h"
#include "game/interaction/I_NOT_PICKABLE.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

PhysicsPickup& pickup() {
    return *GameManager::Instance()->player->getComponent<PhysicsPickup>();
}

TEST_F(ShopTest, CarryingABoxHidesItFromTheAimAndDropPushesItForward) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("DeliveryBox_0", 1.5f));
    EXPECT_TRUE(p.isShown("PickDropBtn")) << "aiming at a loose box offers pick-up";
    EXPECT_EQ(pickup().aimed(), engine->find("DeliveryBox_0"));

    ASSERT_TRUE(p.press("PickDropBtn"));
    GameObject* box = engine->find("DeliveryBox_0");
    EXPECT_TRUE(pickup().isPicked);
    EXPECT_EQ(box->layer, PhysicsPickup::kCarriedLayer);
    p.frames(2);
    EXPECT_NE(pickup().aimed(), box) << "the carried box is not seen by the aim ray";
    EXPECT_TRUE(p.isShown("PickDropBtn")) << "while carrying, the button is the drop button";

    glm::vec3 forward = pickup().cam->transform().forward();
    glm::vec3 before = box->transform().position();
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_EQ(box->layer, 0);
    p.wait(0.5f);
    glm::vec3 moved = box->transform().position() - before;
    EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), glm::vec2(forward.x, forward.z)), 0.2f)
        << "the drop pushes the box along the camera's forward";
}

TEST_F(ShopTest, CooldownAfterADropWithholdsThePickUpButton) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("DeliveryBox_1", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    ASSERT_TRUE(p.press("PickDropBtn"));
    ASSERT_TRUE(p.standBefore("DeliveryBox_2", 1.5f));
    p.wait(0.5f);
    EXPECT_FALSE(p.isShown("PickDropBtn")) << "within 1 s of a drop no pick-up is offered";
    p.wait(0.6f);
    EXPECT_FALSE(pickup().isPicked);
    ASSERT_TRUE(p.lookAt("DeliveryBox_2"));
    EXPECT_TRUE(p.isShown("PickDropBtn"));
}

TEST_F(ShopTest, AimingAtNothingTurnsTheCrosshairWhite) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("DeliveryBox_0", 1.5f));
    EXPECT_EQ(pickup().crosshair->color, PhysicsPickup::kAimSomething);
    // Out on the road, looking along the street: nothing within reach.
    GameManager::Instance()->player->transform().setPosition({0, 0, 11.5f});
    GameManager::Instance()->player->transform().setEulerAngles({0, 90, 0});
    GameManager::Instance()->playerChild->transform().setLocalEulerAngles({0, 0, 0});
    p.frames(1);
    EXPECT_EQ(pickup().aimed(), nullptr);
    EXPECT_EQ(pickup().crosshair->color, PhysicsPickup::kAimNothing);
    EXPECT_FALSE(p.isShown("PickDropBtn"));
}

struct CountingInteractable : Component, I_NOT_PICKABLE {
    int uses = 0;
    void IAction() override { ++uses; }
};

TEST_F(ShopTest, TapActsOnAnInteractableThatAimingWillNotOffer) {
    auto& p = play();
    GameObject* counter = engine->find("Counter");
    auto& thing = counter->addComponent<CountingInteractable>();
    thing.CanInteract = false;
    Items_Manager* im = Items_Manager::Instance();

    ASSERT_TRUE(p.standBefore("Counter", 2.0f));
    // Whatever the turn swept over, resting on the counter leaves the action button as it is.
    Items_Manager::SetShown(im->actionBtn, false);
    p.frames(3);
    EXPECT_FALSE(p.isShown("ActionBtn")) << "CanInteract false: aiming never offers the action";
    bool previousBinding = false;
    im->actionBtn->onClick.addListener([&] { previousBinding = true; });
    Items_Manager::SetShown(im->actionBtn, true);
    p.frames(3);
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_TRUE(previousBinding) << "the action button keeps the binding it had";
    EXPECT_EQ(thing.uses, 0);

    p.tap();
    EXPECT_EQ(thing.uses, 1) << "a tap within reach acts regardless of CanInteract";
    ASSERT_TRUE(p.standBefore("Counter", 4.5f));
    p.tap();
    EXPECT_EQ(thing.uses, 1) << "beyond the 3.5 m reach of a tap";
}

TEST_F(ShopTest, DoorOpensAndClosesThroughTheActionButton) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("Door", 2.0f));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_NEAR(engine->find("DoorHinge")->transform().localEulerAngles().y, 260, 0.5f);
    p.wait(0.2f);
    ASSERT_TRUE(p.lookAt("Door"));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_NEAR(engine->find("DoorHinge")->transform().localEulerAngles().y, 0, 0.5f);
}

}  // namespace
