// Aiming, carrying and dropping delivery boxes, and taps on interactables, played through the
// HUD in the real shop scene.
#include <glm/glm.hpp>

#include "ShopFixture.h"
#include "engine/input/TouchControl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/data/PrefKeys.h"
#include "game/interaction/I_NOT_PICKABLE.h"
#include "game/interaction/ItemBoxBase.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/Pickable.h"
#include "game/interaction/RackBase.h"
#include "game/interaction/TutorialSteps.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

// Looks the component up afresh on each call and dereferences without a check, so the scene has to
// be running: the tests call play() or playWithBoxes() before using it.
PhysicsPickup& pickup() {
    return *GameManager::Instance()->player->getComponent<PhysicsPickup>();
}

TEST_F(ShopTest, CarryingABoxHidesItFromTheAimAndDropPushesItForward) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    EXPECT_TRUE(p.isShown("PickDropBtn")) << "aiming at a loose box offers pick-up";
    EXPECT_EQ(pickup().aimed(), engine->find("ItemBox_0"));

    ASSERT_TRUE(p.press("PickDropBtn"));
    GameObject* box = engine->find("ItemBox_0");
    EXPECT_TRUE(pickup().isPicked);
    EXPECT_EQ(box->layer, PhysicsPickup::kCarriedLayer);
    EXPECT_EQ(box->transform().parent(), &pickup().cam->transform());
    EXPECT_EQ(box->transform().localPosition, Pickable::DefaultPose()->transform().localPosition)
        << "a box without a carry pose of its own takes the default one";
    // The layer changed during the press, so the aim needs frames of its own before aimed() can
    // tell whether the ray still meets the box.
    p.frames(2);
    EXPECT_NE(pickup().aimed(), box) << "the carried box is not seen by the aim ray";
    EXPECT_TRUE(p.isShown("PickDropBtn")) << "while carrying, the button is the drop button";

    // Both are sampled before the press, because the drop detaches the box and starts moving it.
    // Taken later, they would no longer describe the moment of the push.
    glm::vec3 forward = pickup().cam->transform().forward();
    glm::vec3 before = box->transform().position();
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_EQ(box->layer, 0);
    p.frames(2);  // the push is a force over one physics step: 500 N on the box's 5 kg
    ASSERT_NE(box->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(box->getComponent<Rigidbody>()->mass, 5) << "the new body keeps the box's weight";
    glm::vec3 v = box->getComponent<Rigidbody>()->velocity();
    // 500 N on 5 kg is 100 m/s², which gives 2 m/s over a 0.02 s step. Only the horizontal part is
    // compared, since gravity changes v.y. The view is tilted down at the box, so the expected
    // speed shrinks with it: at 30 degrees down the horizontal part of forward is about 0.87 and
    // the speed about 1.73 m/s.
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 2.0f * glm::length(glm::vec2(forward.x, forward.z)), 0.1f);
    p.wait(0.5f);
    glm::vec3 moved = box->transform().position() - before;
    EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), glm::vec2(forward.x, forward.z)), 0.2f)
        << "the drop pushes the box along the camera's forward";
}

TEST_F(ShopTest, CooldownAfterADropWithholdsThePickUpButton) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_1", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    // The same button now means drop, and this press starts the cooldown that the waits below are
    // measured against.
    ASSERT_TRUE(p.press("PickDropBtn"));
    // Aims at a box that was not touched before, so a missing button comes from the cooldown and
    // not from the dropped box having been pushed away.
    ASSERT_TRUE(p.standBefore("ItemBox_2", 1.5f));
    p.wait(0.5f);
    EXPECT_FALSE(p.isShown("PickDropBtn")) << "within 1 s of a drop no pick-up is offered";
    // Together with the 0.5 s above this makes at least 1.1 s since the drop, just past the 1 s
    // limit.
    p.wait(0.6f);
    EXPECT_FALSE(pickup().isPicked);
    ASSERT_TRUE(p.lookAt("ItemBox_2"));
    EXPECT_TRUE(p.isShown("PickDropBtn"));
}

TEST_F(ShopTest, AimingAtNothingOrAWallTurnsTheCrosshairWhite) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    // Checked first so that the colour expected further down is known to be a change and not the
    // state the crosshair started in.
    EXPECT_EQ(pickup().crosshair->color, PhysicsPickup::kAimSomething);
    // Out on the road, looking along the street: nothing within reach.
    GameManager::Instance()->player->transform().setPosition({0, 0, 11.5f});
    GameManager::Instance()->player->transform().setEulerAngles({0, 90, 0});
    // The view's pitch sits on playerChild, apart from the body's yaw. Turning to the box left it
    // tilted, so it is levelled here. The wall check below relies on this too, as it turns only
    // the body.
    GameManager::Instance()->playerChild->transform().setLocalEulerAngles({0, 0, 0});
    p.frames(1);
    EXPECT_EQ(pickup().aimed(), nullptr);
    EXPECT_EQ(pickup().crosshair->color, PhysicsPickup::kAimNothing);
    EXPECT_FALSE(p.isShown("PickDropBtn"));

    // Facing the back wall from a step away: walls are not loose objects to pick up.
    GameManager::Instance()->player->transform().setPosition({0, 0, -3.0f});
    GameManager::Instance()->player->transform().setEulerAngles({0, 180, 0});
    p.frames(1);
    EXPECT_EQ(pickup().aimed(), nullptr);
    EXPECT_FALSE(p.isShown("PickDropBtn"));
}

TEST_F(ShopTest, WhileCarryingAndJustAfterADropTheDoorOffersNoActionButton) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    // Hidden by hand, so that if the button is visible after the frames below, aiming at the door
    // while carrying must have shown it.
    Items_Manager::SetShown(Items_Manager::Instance()->actionBtn, false);
    ASSERT_TRUE(p.standBefore("Door", 2.0f));
    p.frames(3);
    EXPECT_FALSE(p.isShown("ActionBtn")) << "carrying";
    EXPECT_TRUE(p.isShown("PickDropBtn")) << "the drop stays offered";

    ASSERT_TRUE(p.press("PickDropBtn"));
    // The two waits straddle the 1 s cooldown: about 0.5 s after the drop the door must offer
    // nothing, and at 1.1 s it must offer its action.
    p.wait(0.5f);
    ASSERT_TRUE(p.lookAt("Door"));
    EXPECT_FALSE(p.isShown("ActionBtn")) << "within 1 s of the drop";
    p.wait(0.6f);
    EXPECT_TRUE(p.isShown("ActionBtn")) << "free hands: the door offers its action again";
}

TEST_F(ShopTest, WhileCarryingAimingAtNothingKeepsTheDropButton) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    GameManager::Instance()->player->transform().setPosition({0, 0, 11.5f});
    GameManager::Instance()->player->transform().setEulerAngles({0, 90, 0});
    GameManager::Instance()->playerChild->transform().setLocalEulerAngles({0, 0, 0});
    p.frames(1);
    // An assertion and not an expectation, because the button check that follows means nothing if
    // the ray happens to hit something.
    ASSERT_EQ(pickup().aimed(), nullptr);
    EXPECT_TRUE(p.isShown("PickDropBtn"));
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_FALSE(p.isShown("PickDropBtn")) << "dropped";
    // Waits out the 1 s cooldown, so that the buttons vanishing below is the work of the empty aim
    // and not of the recent drop.
    p.wait(1.1f);
    // Free again: aiming at nothing takes both buttons away, whatever showed them.
    Items_Manager* im = Items_Manager::Instance();
    Items_Manager::SetShown(im->pickDropBtn, true);
    Items_Manager::SetShown(im->actionBtn, true);
    p.frames(1);
    EXPECT_FALSE(p.isShown("PickDropBtn"));
    EXPECT_FALSE(p.isShown("ActionBtn"));
}

// A delivery box as the stock system will make it: items to put on racks and a position save.
struct TestBox : ItemBoxBase {
    // items is not lowered by Place_All_Item, so HasItems stays true throughout the carry.
    // positionSaves is a count and not a flag, so that saving twice would fail the test as well.
    int items = 2, positionSaves = 0;
    RackBase* placedOn = nullptr;
    bool HasItems() const override { return items > 0; }
    void Place_All_Item(RackBase* shelf) override { placedOn = shelf; }
    void SavePositionLater() override { ++positionSaves; }
};
struct TestRack : RackBase, I_NOT_PICKABLE {
    // Expected to stay at 0: items reach the rack through the box's Place_All_Item, and the rack's
    // own IAction must not run along the way.
    int uses = 0;
    void IAction() override { ++uses; }
};

TEST_F(ShopTest, CarriedBoxPutsItsItemsOnTheAimedRackAndItsPartsLandOnLayerZero) {
    auto& p = play();
    GameObject& rackObj = engine->createObject("TestRack");
    // Heights are half the collider's, 0.8 of 1.6 here and 0.2 of 0.4 for the box below, so
    // colliders centred on their objects have their bottoms at floor height 0.
    rackObj.transform().localPosition = {-1.5f, 0.8f, 0.5f};
    rackObj.addComponent<BoxCollider>().setSize({1, 1.6f, 0.4f});
    auto& rack = rackObj.addComponent<TestRack>();
    rack.CanInteract = false;  // as racks are
    auto& outline = rackObj.addComponent<Outline>();
    // Starts switched off, so finding it enabled later proves that aiming at the rack while
    // carrying turned it on.
    outline.setEnabled(false);

    // A loose box whose contents only record what the carry asks of them.
    GameObject* box = &engine->createObject("TestBox");
    box->transform().localPosition = {0.6f, 0.2f, 2.6f};
    box->addComponent<BoxCollider>().setSize({0.5f, 0.4f, 0.4f});
    box->addComponent<Rigidbody>().mass = 5;
    box->addComponent<Pickable>();
    auto& contents = box->addComponent<TestBox>();
    // The box and its lid get different layers, neither of them 0. That way the checks after the
    // drop can tell a restored layer (the box, back to 3) from a reset one (the lid, from 5 to 0).
    box->layer = 3;
    GameObject& lid = engine->createObject("Lid", &box->transform());
    lid.layer = 5;
    p.wait(0.5f);

    ASSERT_TRUE(p.standBefore("TestBox", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(lid.layer, PhysicsPickup::kCarriedLayer) << "a box is carried with all its parts";
    ASSERT_TRUE(p.lookAt("TestRack"));
    EXPECT_EQ(pickup().shelf.get(), &rack);
    EXPECT_TRUE(outline.enabled()) << "the aimed rack is highlighted while carrying";
    EXPECT_FALSE(p.isShown("ActionBtn"));
    // A button separate from ActionBtn, which has just been checked to be hidden: this one acts on
    // the carried box, with the aimed rack as the target.
    ASSERT_TRUE(p.press("ItemActionBtn"));
    EXPECT_EQ(contents.placedOn, &rack);

    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(box->layer, 3) << "the box gets its own layer back";
    EXPECT_EQ(lid.layer, 0) << "its parts end on layer 0";
    EXPECT_EQ(contents.positionSaves, 1);
    EXPECT_EQ(pickup().item_Box.get(), nullptr);
    EXPECT_EQ(rack.uses, 0);
}

// A tutorial whose step shown asks for picking up and dropping, or for something else.
struct RecordedTutorial : TutorialSteps {
    bool stepIsPickAndDrop = false;
    int shown = 0, activated = 0, asked = 0;
    // Registered for exactly as long as the object lives. The test holds it as a local, so it is
    // unregistered before the fixture is torn down.
    RecordedTutorial() { Register(this); }
    ~RecordedTutorial() override { Unregister(this); }
    void ShowTutorial() override { ++shown; }
    void Activate_Objects_Collider() override { ++activated; }
    bool StepDone(Done what) override {
        // Counted before the step is examined, so asked records each report while shown records
        // only the ones that moved the tutorial on. With stepIsPickAndDrop false, one pick-up
        // gives asked 1, shown 0 and the result false.
        ++asked;
        if (!stepIsPickAndDrop || (what != Done::PickedUp && what != Done::Dropped)) return false;
        ShowTutorial();
        return true;
    }
};

// During the tutorial, once the garbage step is done, picking up and dropping are reported to the
// tutorial; they move it on only at a step about them, and the player's own collider stays on
// whatever happens (it was switched off here, and every later box skipped a step).
struct PickupCase {
    // Stored under PrefKeys::Garbage. The test expects reports to the tutorial at 1 and none at 0.
    int garbage;
    bool stepIsPickAndDrop;
};
// TEST_P needs a fixture that also carries the parameter, hence the second base. The shop set-up
// comes unchanged from ShopTest.
class TutorialPickupTest : public ShopTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(TutorialPickupTest, PickAndDropMoveOnlyAStepAboutThemAndThePlayerStaysSolid) {
    const PickupCase c = GetParam();
    // For {1, false} reported is true and moves is false: the tutorial is asked once, declines,
    // and the drop button stays. For {0, true} it is not even asked.
    const bool reported = c.garbage == 1, moves = reported && c.stepIsPickAndDrop;
    // Written before the scene is played, so that code reading the value at start-up already sees
    // this case's number.
    Prefs::setInt(PrefKeys::Garbage, c.garbage);
    auto& p = playWithBoxes(/*tutorialDone=*/false);
    RecordedTutorial tutorial;
    tutorial.stepIsPickAndDrop = c.stepIsPickAndDrop;
    GameObject* playerObj = GameManager::Instance()->player.get();
    auto* capsule = playerObj->getComponent<CapsuleCollider>();
    auto* pad = playerObj->getComponentInChildren<TouchLookPad>();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    pad->setEnabled(false);  // the on-screen controls are faded out

    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(tutorial.asked, reported ? 1 : 0);
    EXPECT_EQ(tutorial.shown, moves ? 1 : 0);
    EXPECT_TRUE(capsule->enabled());
    // When the step moves on, the pick-up takes the button away, otherwise it stays as the drop
    // button. This is why the button has to be shown by hand before the second press.
    EXPECT_EQ(p.isShown("PickDropBtn"), !moves);
    EXPECT_EQ(pad->enabled(), moves) << "the controls come back with the tutorial step";

    Items_Manager::SetShown(Items_Manager::Instance()->pickDropBtn, true);  // the tutorial offers the drop
    ASSERT_TRUE(p.press("PickDropBtn"));
    // Two, because the pick-up and the drop each lead to ShowTutorial, while
    // Activate_Objects_Collider may run only once over the whole pair.
    EXPECT_EQ(tutorial.shown, moves ? 2 : 0);
    EXPECT_EQ(tutorial.activated, moves ? 1 : 0);
    EXPECT_TRUE(capsule->enabled());
}

// The case with 0 has the step flag set on purpose, so that its silence can only come from the
// garbage value.
INSTANTIATE_TEST_SUITE_P(Garbage, TutorialPickupTest,
                         ::testing::Values(PickupCase{0, true}, PickupCase{1, false}, PickupCase{1, true}));

struct CountingInteractable : Component, I_NOT_PICKABLE {
    int uses = 0;
    void IAction() override { ++uses; }
};

TEST_F(ShopTest, TapActsOnAnInteractableThatAimingWillNotOffer) {
    auto& p = play();
    GameObject* counter = engine->find("Counter");
    counter->layer = 0;  // made interactable, it leaves the environment layer the rays skip
    auto& thing = counter->addComponent<CountingInteractable>();
    thing.CanInteract = false;
    Items_Manager* im = Items_Manager::Instance();

    ASSERT_TRUE(p.standBefore("Counter", 2.0f));
    // Whatever the turn swept over, resting on the counter leaves the action button as it is.
    Items_Manager::SetShown(im->actionBtn, false);
    p.frames(3);
    EXPECT_FALSE(p.isShown("ActionBtn")) << "CanInteract false: aiming never offers the action";
    bool previousBinding = false;
    // A marker listener on the button. If aiming at the counter rebound the button to the
    // counter's IAction, the press below would leave previousBinding false or raise uses.
    im->actionBtn->onClick.addListener([&] { previousBinding = true; });
    Items_Manager::SetShown(im->actionBtn, true);
    p.frames(3);
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_TRUE(previousBinding) << "the action button keeps the binding it had";
    EXPECT_EQ(thing.uses, 0);

    p.tap();
    EXPECT_EQ(thing.uses, 1) << "a tap within reach acts regardless of CanInteract";
    // The count must stay at 1: 4.5 m lies outside the reach, whereas the first tap came from 2 m.
    ASSERT_TRUE(p.standBefore("Counter", 4.5f));
    p.tap();
    EXPECT_EQ(thing.uses, 1) << "beyond the 3.5 m reach of a tap";
}

TEST_F(ShopTest, DoorOpensAndClosesThroughTheActionButton) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("Door", 2.0f));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    ASSERT_TRUE(p.press("ActionBtn"));
    // Angles are compared in the range 0 to 360, so 260 is a swing of 100 degrees in the negative
    // direction from the closed 0.
    EXPECT_NEAR(engine->find("DoorHinge")->transform().localEulerAngles().y, 260, 0.5f);
    p.wait(0.2f);
    // The door has turned with its hinge since the first press, so it is aimed at anew before the
    // button is used again.
    ASSERT_TRUE(p.lookAt("Door"));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_NEAR(engine->find("DoorHinge")->transform().localEulerAngles().y, 0, 0.5f);
}

}  // namespace
