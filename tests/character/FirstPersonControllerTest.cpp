/*
 * Drives a first-person controller through scripted input in a small headless scene and checks
 * where the player ends up, frame by frame. Each test builds its own engine, floor and player, so
 * nothing carries over between tests. Input is set first, then the engine is stepped at a fixed 60
 * frames per second, and the player's transform or the controller's fields are read afterwards.
 * Held axes, buttons and looks stay in force across later runs until changed, so the order of
 * steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerEvents.h"

namespace {

using namespace qm::input;

// A shop floor with the player standing at the origin facing +Z, camera holder 1.6 m up.
struct Shop {
    // Declaration order is initialisation order: the input service comes from the engine and the
    // scripted player wraps that service, so the engine must stay first.
    qm::Engine engine;
    qm::TouchInput& in = engine.service<qm::TouchInput>();
    qm::ScriptedInput player_input{in};
    qm::GameObject* player = nullptr;
    qm::GameObject* camera = nullptr;
    qm::FirstPersonController* fpc = nullptr;

    Shop() {
        // The callback fills the three pointers while the scene is being built, so they are null
        // until boot has run. It captures this, which ties the registered scene to this object's
        // address.
        engine.registerScene("Shop", [this](qm::Scene& s) {
            qm::GameObject& floor = s.createObject("Floor");
            // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
            floor.transform().localPosition = {0, -0.5f, 0};
            floor.addComponent<qm::BoxCollider>().setSize({40, 1, 40});
            qm::GameObject& p = s.createObject("Player");
            p.tag = "Player";
            auto& cap = p.addComponent<qm::CapsuleCollider>();
            cap.setRadius(0.3f);
            cap.setHeight(1.8f);
            // Half the 1.8 m height, so the capsule's bottom sits at the transform's origin and
            // pos().y reads as the height of the feet.
            cap.setCenter({0, 0.9f, 0});
            qm::GameObject& cam = s.createObject("PlayerCameraRoot", &p.transform());
            cam.transform().localPosition = {0, 1.6f, 0};
            auto& c = p.addComponent<qm::FirstPersonController>();
            c.cameraTarget = &cam;
            player = &p;
            camera = &cam;
            fpc = &c;
        });
        engine.boot("Shop");
        // Runs the controller's first frame, so tests start after it has taken its defaults.
        engine.step(1.0f / 60);
    }
    qm::GameObject& wall(glm::vec3 pos, glm::vec3 size) {
        qm::GameObject& w = engine.createObject("Wall");
        w.transform().localPosition = pos;
        w.addComponent<qm::BoxCollider>().setSize(size);
        return w;
    }
    void run(float seconds) {
        // Rounds to whole frames: 0.05 s is 3 steps, 0.1 s is 6.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) engine.step(1.0f / 60);
    }
    glm::vec3 pos() const { return player->transform().position(); }
};

TEST(FirstPersonController, StartsWithTheListedSettingsAndStoresItsDefaults) {
    Shop s;
    qm::FirstPersonController& c = *s.fpc;
    const std::pair<float, float> settings[] = {
        {c.MoveSpeed, 4},           {c.SprintSpeed, 6},
        {c.RotationSpeed, 1},       {c.SpeedChangeRate, 10},
        {c.JumpHeight, 1.2f},       {c.Gravity, -15},
        {c.JumpTimeout, 0.1f},      {c.FallTimeout, 0.15f},
        {c.GroundedOffset, -0.14f}, {c.GroundedRadius, 0.5f},
        {c.TopClamp, 90},           {c.BottomClamp, -90},
        {c.terminalVelocity, 53},   {c.defaultMoveSpeed, 4},
        {c.defaultSprintSpeed, 6},  {c.defaultRotationSpeed, 1},
    };
    for (auto [value, expected] : settings) EXPECT_EQ(value, expected);
    EXPECT_FALSE(c.isTweening);
}

TEST(FirstPersonController, ReleaseBeforeTheFirstFrameRestoresTheConfiguredSpeeds) {
    Shop s;
    // Created after the shop's first step and never stepped here, so this controller has had no
    // frame in which to take its defaults.
    qm::GameObject& late = s.engine.createObject("LatePlayer");
    late.addComponent<qm::CapsuleCollider>();
    auto& c = late.addComponent<qm::FirstPersonController>();
    c.ChangeMoveSpeed(false);
    c.ChangeMoveSpeed(true);  // a panel closed before this controller's first frame
    EXPECT_EQ(c.MoveSpeed, 4);
    EXPECT_EQ(c.SprintSpeed, 6);
    EXPECT_EQ(c.RotationSpeed, 1);
}

TEST(FirstPersonController, WalksAndSprintsWhereTheJoystickPointsAndStopsAtWalls) {
    Shop s;
    s.player_input.holdAxis(kVertical, 1);
    s.run(2);
    EXPECT_NEAR(s.pos().z, 7.6f, 0.4f) << "about 4 m/s after a short ramp";
    EXPECT_NEAR(s.pos().y, 0.0f, 0.05f) << "on the floor";
    EXPECT_TRUE(s.fpc->grounded());
    s.player_input.holdButton(kSprint, true);
    float z = s.pos().z;
    s.run(1);
    EXPECT_NEAR(s.pos().z - z, 5.8f, 0.4f);
    s.player_input.holdButton(kSprint, false);
    // Centred 2 m ahead and 0.2 m thick, so its near face is 1.9 m away. At 4 m/s the next 2 s
    // would carry the player well past it.
    s.wall({0, 1, s.pos().z + 2}, {10, 2, 0.2f});
    float wallFace = s.pos().z + 2 - 0.1f;
    s.run(2);
    // The capsule's radius is 0.3, so its centre has to stop about 0.3 m short of the face; the
    // two checks allow a gap of 0.29 to 0.4 m.
    EXPECT_LT(s.pos().z, wallFace - 0.29f) << "the capsule's front stops at the wall";
    EXPECT_GT(s.pos().z, wallFace - 0.4f);
}

TEST(FirstPersonController, LookTurnsYawAndClampsPitch) {
    Shop s;
    s.player_input.look({90, 0});
    s.run(0.1f);
    EXPECT_NEAR(s.player->transform().eulerAngles().y, 90, 0.01f);
    s.player_input.holdAxis(kVertical, 1);
    s.run(1);
    EXPECT_GT(s.pos().x, 2.5f) << "walks where it faces";
    // A negative look raises the pitch, and positive pitch points down: 500 is cut to the limit of
    // 90, where the camera's forward is straight down.
    s.player_input.look({0, -500});  // far down
    s.run(0.1f);
    EXPECT_NEAR(s.fpc->pitch(), 90, 1e-3f);
    EXPECT_NEAR(s.camera->transform().forward().y, -1, 1e-3f);
}

TEST(FirstPersonController, LookContinuesFromAPitchSetFromOutside) {
    Shop s;
    s.camera->transform().setLocalEulerAngles({30, 0, 0});  // a stand point tilts the view
    // 30 - 2 gives 28. A controller working from a remembered pitch of 0 would end at -2 instead.
    s.player_input.look({0, 2});
    s.run(1.0f / 60);
    EXPECT_NEAR(s.fpc->pitch(), 28, 1e-3f) << "a small turn must not snap the view back to its old pitch";
}

TEST(FirstPersonController, JumpsToItsHeightAndFallsNoFasterThanTerminalSpeed) {
    Shop s;
    s.player_input.press(kJump);
    s.run(0.05f);
    EXPECT_LT(s.pos().y, 0.01f) << "no jump within the jump timeout of landing";
    s.run(0.1f);
    s.player_input.press(kJump);
    float top = 0;
    // Reaching 1.2 m under gravity 15 takes a 6 m/s start and about 0.8 s in the air, so 90 frames
    // (1.5 s) cover both the top and the landing.
    for (int i = 0; i < 90; ++i) {
        s.engine.step(1.0f / 60);
        top = std::max(top, s.pos().y);
    }
    EXPECT_NEAR(top, 1.2f, 0.1f);
    EXPECT_NEAR(s.pos().y, 0, 0.05f) << "landed";

    s.fpc->Gravity = -1000;  // reach the cap within a frame or two
    // High enough not to land: at 53 m/s, 0.2 s covers under 11 m. Gravity adds about 16.7 m/s per
    // frame, so 12 frames go far past the cap.
    s.player->transform().localPosition = {0, 500, 0};
    s.run(0.2f);
    EXPECT_FLOAT_EQ(s.fpc->verticalVelocity(), -53.0f);
}

TEST(FirstPersonController, FreezeStopsEverythingAndReleaseRestoresTheDefaults) {
    Shop s;
    s.fpc->RotationSpeed = 2.5f;  // the look-sensitivity slider writes this directly
    s.fpc->ChangeMoveSpeed(false);
    EXPECT_TRUE(s.fpc->isTweening);
    EXPECT_EQ(s.fpc->MoveSpeed, 0);
    EXPECT_EQ(s.fpc->SprintSpeed, 0);
    EXPECT_EQ(s.fpc->RotationSpeed, 0);
    // Off the floor, so that any gravity applied during the freeze would show; the check below
    // compares the position exactly.
    s.player->transform().localPosition = {0, 2, 0};  // a tween may lift the player meanwhile
    s.player_input.holdAxis(kVertical, 1);
    // Both the axis and the look stay held through the release, and so drive the walking and
    // turning checked after it.
    s.player_input.holdLook({30, 0});
    s.run(1);
    EXPECT_EQ(s.pos(), glm::vec3(0, 2, 0)) << "no walking and no gravity while frozen";
    EXPECT_NEAR(s.player->transform().eulerAngles().y, 0, 1e-3f);

    s.fpc->ChangeMoveSpeed(true);
    EXPECT_FALSE(s.fpc->isTweening);
    EXPECT_EQ(s.fpc->MoveSpeed, 4);
    EXPECT_EQ(s.fpc->SprintSpeed, 6);
    EXPECT_EQ(s.fpc->RotationSpeed, 1) << "back to the start value, not the slider's";
    s.run(1);
    EXPECT_LT(s.pos().y, 0.1f) << "gravity again";
    EXPECT_GT(s.player->transform().eulerAngles().y, 20);

    // Stops looking alone, unlike the full freeze: the held axis must still move the player while
    // the held look leaves the yaw as it is.
    s.fpc->Restrict_Cam_Rotation(false);
    EXPECT_EQ(s.fpc->RotationSpeed, 0);
    EXPECT_EQ(s.fpc->MoveSpeed, 4) << "movement untouched";
    float yaw = s.player->transform().eulerAngles().y;
    glm::vec3 before = s.pos();
    s.run(0.5f);
    EXPECT_NEAR(s.player->transform().eulerAngles().y, yaw, 1e-3f);
    EXPECT_GT(glm::length(s.pos() - before), 1.0f);
    s.fpc->Restrict_Cam_Rotation(true);
    EXPECT_EQ(s.fpc->RotationSpeed, 1);
}

TEST(FirstPersonController, TheWalkingPlayerSetsOffPlayerTriggers) {
    Shop s;
    qm::GameObject& zone = s.engine.createObject("LookAtZone");
    // The zone spans z = 2.5 to 3.5, and 2 s of walking reaches about 7.6, so the player goes in
    // and out once. A count of 1 also shows that the event does not repeat for each frame spent
    // inside.
    zone.transform().localPosition = {0, 1, 3};
    zone.addComponent<qm::BoxCollider>().setSize({2, 2, 1});
    // Without this the box would be solid and stop the player at its face, as the wall does.
    zone.getComponent<qm::BoxCollider>()->setIsTrigger(true);
    auto& trig = zone.addComponent<qm::TriggerEvents>();  // tags: "Player" by default
    int enters = 0;
    trig.enterEvent.bindPersistent([&] { ++enters; });
    s.player_input.holdAxis(kVertical, 1);
    s.run(2);
    EXPECT_EQ(enters, 1);
}

}  // namespace
