/*
 * Steps an engine whose main camera follows virtual cameras through a CameraBrain, and checks
 * where it stands during and after each switch. The fixture puts its two virtual cameras 10 units
 * apart along x, so the main camera's x doubles as the progress of a blend: 0 at the player's, 10
 * at the close-up. A test sets the blend first, then switches by activation or priority, then
 * steps the engine before it looks. The last test needs no brain: it checks that a camera's
 * conversions between screen and world undo each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/Frame.h"

namespace {

// A main camera with a brain and two virtual cameras: the player's (on) and a close-up (off),
// the way the counter computer's close view is set up.
class CameraBrainTest : public testing::Test {
protected:
    qm::Engine engine;
    // These stay null until boot() in SetUp has built the scene, which fills them in.
    qm::GameObject* cam = nullptr;
    qm::CameraBrain* brain = nullptr;
    qm::GameObject* player = nullptr;
    qm::GameObject* closeUp = nullptr;

    void SetUp() override {
        engine.registerScene("S", [this](qm::Scene& s) {
            cam = &s.createObject("Main Camera");
            cam->tag = "MainCamera";
            cam->addComponent<qm::Camera>();
            brain = &cam->addComponent<qm::CameraBrain>();
            player = &s.createObject("Player VC");
            player->transform().localPosition = {0, 1.6f, 0};
            player->addComponent<qm::VirtualCamera>().fieldOfView = 60;
            closeUp = &s.createObject("Close VC");
            closeUp->transform().localPosition = {10, 1.6f, 0};
            closeUp->transform().setLocalEulerAngles({30, 90, 0});
            closeUp->addComponent<qm::VirtualCamera>().fieldOfView = 40;
            // Off before the first step, so the player's camera has no rival when the brain first
            // chooses.
            closeUp->setActive(false);
        });
        engine.boot("S");
        // One step lets the brain take up the player's camera, so tests start from a settled view
        // at x = 0.
        engine.step(kFrame);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. At 60 frames a second, a quotient of 29.99 still
        // gives 30 steps instead of 29.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.step(kFrame);
    }
    float x() const { return cam->transform().position().x; }
};

TEST_F(CameraBrainTest, FirstCameraIsCutToThenActivationEasesInAndOutOverTheBlendTime) {
    EXPECT_FLOAT_EQ(x(), 0) << "the first live camera is shown at once";
    EXPECT_FLOAT_EQ(cam->transform().position().y, 1.6f);
    brain->defaultBlend = qm::CameraBlend::easeInOut(2);
    closeUp->setActive(true);  // same priority, activated later: it wins
    run(0.5f);
    EXPECT_TRUE(brain->isBlending());
    float early = x();
    EXPECT_GT(early, 0.0f);
    // A linear blend would already be at 2.5 after 0.5 s of 2.
    EXPECT_LT(early, 2.0f) << "ease-in starts slowly (a quarter of the time covers well under a quarter)";
    run(0.5f);
    EXPECT_NEAR(x(), 5.0f, 0.15f) << "half way at half time";
    // The lens blends along with the position: half way from 60 to 40 degrees is 50.
    EXPECT_NEAR(cam->getComponent<qm::Camera>()->fieldOfView, 50.0f, 1.0f);
    // Brings the total to 2.05 s, a few frames past the end, so rounding in the summed frame times
    // cannot leave the blend unfinished.
    run(1.05f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_FLOAT_EQ(cam->getComponent<qm::Camera>()->fieldOfView, 40.0f);
    glm::vec3 fwd = cam->transform().forward();
    // A yaw of 90 degrees turns forward onto +x and the pitch of 30 tilts it, leaving cos 30,
    // about 0.87, along x.
    EXPECT_NEAR(fwd.x, std::cos(glm::radians(30.0f)), 1e-4f) << "the rotation arrives too";
    EXPECT_EQ(brain->activeVirtualCamera(), closeUp->getComponent<qm::VirtualCamera>());
}

TEST_F(CameraBrainTest, CutAndCustomCurveBlends) {
    brain->defaultBlend = qm::CameraBlend::cut();
    closeUp->setActive(true);
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_FALSE(brain->isBlending());

    // A curve that jumps most of the way at once, then settles.
    brain->defaultBlend = qm::CameraBlend::custom({{{0, 0}, {0.1f, 0.8f}, {1, 1}}}, 1.0f);
    // The way back runs from 10 to 0, so 80% done means x is near 2, within the limit of 3 below.
    closeUp->setActive(false);  // back to the player's camera
    run(0.2f);
    EXPECT_LT(x(), 10.0f - 7.0f) << "custom curve: 80% after 10% of the time";
    run(0.9f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(CameraBrainTest, HigherPriorityWinsOverLaterActivation) {
    // Lifts the player's camera above the close-up's default priority, so switching the close-up
    // on is not enough to win.
    player->getComponent<qm::VirtualCamera>()->priority = 20;
    brain->defaultBlend = qm::CameraBlend::cut();
    closeUp->setActive(true);
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // Both cameras are already on, so the change of priority alone must cause this switch.
    closeUp->getComponent<qm::VirtualCamera>()->priority = 30;
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromWhereTheCameraIsAndDefaultBlendIsReadAtTheSwitch) {
    // Linear keeps the sums simple: 1 s of 2 puts the camera at 5.
    brain->defaultBlend = qm::CameraBlend{qm::BlendStyle::Linear, 2, {}};
    closeUp->setActive(true);
    run(1.0f);
    float mid = x();
    EXPECT_NEAR(mid, 5.0f, 0.2f);
    // The dialogue sets the blend for the next cut, then switches cameras in the same frame.
    brain->defaultBlend = qm::CameraBlend{qm::BlendStyle::Linear, 1, {}};
    closeUp->setActive(false);
    engine.step(kFrame);
    // One frame of a 1 s blend covers a sixtieth of the way from mid to 0, about 4.9. Starting
    // over from the close-up's own pose would give about 9.8.
    EXPECT_NEAR(x(), mid * (1 - kFrame), 0.05f) << "no jump: the new blend starts at the interrupted pose";
    EXPECT_FLOAT_EQ(brain->activeBlend().time, 1.0f);
    run(1.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(CameraBrainTest, BlendsFollowGameTimeUnlessTheyIgnoreTimeScale) {
    brain->defaultBlend = qm::CameraBlend{qm::BlendStyle::Linear, 1, {}};
    engine.time().timeScale = 0;
    closeUp->setActive(true);
    run(0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "paused game: the blend waits";
    // Set in mid-blend, it counts only from here: another 0.5 s of 1 gives 5. If the paused half
    // second were made up, x would be 10.
    brain->ignoreTimeScale = true;
    run(0.5f);
    EXPECT_NEAR(x(), 5.0f, 0.2f);
}

TEST_F(CameraBrainTest, WithNoVirtualCameraTheCameraKeepsItsOwnPose) {
    player->setActive(false);
    engine.step(kFrame);
    // Written after the step that left the brain without a camera. The exact match below shows
    // that it then leaves the pose alone.
    cam->transform().localPosition = {3, 2, 1};
    run(0.5f);
    EXPECT_EQ(cam->transform().position(), glm::vec3(3, 2, 1));
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
}

TEST(Camera, ScreenPointsAndRaysAgree) {
    qm::Engine engine;
    engine.registerScene("S", [](qm::Scene& s) {
        auto& c = s.createObject("Cam");
        c.transform().localPosition = {1, 2, 3};
        c.transform().setLocalEulerAngles({10, 40, 0});
        c.addComponent<qm::Camera>().fieldOfView = 50;
    });
    engine.boot("S");
    qm::Camera* cam = qm::Camera::main();
    ASSERT_NE(cam, nullptr);
    glm::ivec2 screen(1280, 720);
    // The middle pixel of 1280x720 must look straight along the camera's forward. A dot product of
    // 1 means the two directions agree.
    qm::Ray centre = cam->screenPointToRay({640, 360}, screen);
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1.0f, 1e-5f);
    for (glm::vec2 px : {glm::vec2(0, 0), glm::vec2(1280, 720), glm::vec2(100, 600)}) {
        qm::Ray r = cam->screenPointToRay(px, screen);
        // Goes 4 units out along the pixel's ray and projects that point back, which must land on
        // the same pixel. A positive z means it lies in front of the camera.
        glm::vec3 back = cam->worldToScreenPoint(r.origin + r.direction * 4.0f, screen);
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
        EXPECT_GT(back.z, 0);
    }
    // Screen y grows upwards: a point above the eye lands in the upper half.
    glm::vec3 up = cam->worldToScreenPoint(
        cam->transform().position() + cam->transform().forward() * 5.0f + cam->transform().up(), screen);
    EXPECT_GT(up.y, 360);
}

}  // namespace
