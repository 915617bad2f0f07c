// Post-processing volumes: how their weights blend into the frame's grade, and what the grade
// does to a pixel (the GL grading pass computes the same steps).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"

namespace {

struct Volumes : ::testing::Test {
    qm::Engine engine;
    qm::RenderFrame frame;
    qm::PostProcessVolume* cutscene = nullptr;
    qm::PostProcessVolume* night = nullptr;

    void SetUp() override {
        engine.registerScene("Room", [this](qm::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<qm::Camera>();
            cutscene = &s.createObject("CutsceneVolume").addComponent<qm::PostProcessVolume>();
            cutscene->profile.vignette = 0.8f;
            cutscene->profile.saturation = -0.5f;
            cutscene->weight = 0;
            night = &s.createObject("NightVolume").addComponent<qm::PostProcessVolume>();
            night->profile.exposure = -1;
            night->weight = 0;
            night->priority = -1;
        });
        engine.boot("Room");
        engine.step(1.0f / 60);
    }
    const qm::RenderFrame& build() {
        engine.service<qm::RenderSystem>().buildFrame(frame);
        return frame;
    }
};

TEST_F(Volumes, WeightZeroOrDisabledLeavesTheImageUngraded) {
    EXPECT_FALSE(build().graded);
    cutscene->weight = 1;
    cutscene->gameObject().setActive(false);
    night->weight = 1;
    night->setEnabled(false);
    EXPECT_FALSE(build().graded);
}

TEST_F(Volumes, WeightsBlendInPriorityOrder) {
    cutscene->weight = 0.5f;
    const qm::RenderFrame& f = build();
    ASSERT_TRUE(f.graded);
    EXPECT_FLOAT_EQ(f.grade.vignette, 0.4f);
    EXPECT_FLOAT_EQ(f.grade.saturation, -0.25f);
    EXPECT_FLOAT_EQ(f.grade.exposure, 0);
    // The night volume is lower: it blends first, the cut-scene volume then mixes over it.
    cutscene->weight = 0;
    night->weight = 1;
    EXPECT_FLOAT_EQ(build().grade.exposure, -1);
    cutscene->weight = 0.5f;
    EXPECT_FLOAT_EQ(build().grade.exposure, -0.5f);
    EXPECT_FLOAT_EQ(build().grade.vignette, 0.4f);
    cutscene->weight = 1;  // a whole profile replaces what lies beneath
    EXPECT_FLOAT_EQ(build().grade.exposure, 0);
    cutscene->weight = 3;  // out of range reads as the whole profile
    EXPECT_FLOAT_EQ(build().grade.vignette, 0.8f);
}

TEST(PostProcessGrade, PixelsThroughTheGrade) {
    qm::PostProcessProfile p;
    const glm::vec3 grey(0.5f), red(0.8f, 0.2f, 0.2f);
    const glm::vec2 centre(0.5f), corner(0, 0);
    auto near = [](glm::vec3 a, glm::vec3 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
    };
    EXPECT_TRUE(near(p.apply(red, corner, 16.f / 9), red));  // neutral
    p.exposure = 1;
    EXPECT_NEAR(p.apply(glm::vec3(0.25f), centre, 1).r, 0.5f, 1e-6f);
    p = {};
    p.saturation = -1;
    glm::vec3 g = p.apply(red, centre, 1);
    EXPECT_NEAR(g.r, g.g, 1e-6f);
    p = {};
    p.contrast = 1;
    EXPECT_NEAR(p.apply(grey, centre, 1).r, 0.5f, 1e-6f);  // mid grey stays
    EXPECT_NEAR(p.apply(glm::vec3(0.7f), centre, 1).r, 0.9f, 1e-5f);
    p = {};
    p.vignette = 1;
    p.vignetteColor = {0, 0, 0};
    EXPECT_TRUE(near(p.apply(grey, centre, 16.f / 9), grey));  // the middle is untouched
    EXPECT_NEAR(p.apply(grey, corner, 16.f / 9).r, 0.0f, 1e-6f);
}

}  // namespace
