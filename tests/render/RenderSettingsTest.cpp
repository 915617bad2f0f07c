/*
 * Checks how the render settings derive a buffer size from the screen, the render scale and the
 * dynamic factors, and how out-of-range input is brought back within limits. One table drives the
 * size cases; two plain tests cover the quality levels and a pipeline given as a whole.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"

namespace {

struct BufferCase {
    glm::ivec2 screen;
    float scale;
    glm::vec2 factors;
    // Decides whether the factors count for this query. With a 1280x720 screen, scale 0.5 and
    // factors {0.5, 1}, true gives 320x360 and false gives 640x360.
    bool dynamic;
    glm::ivec2 expected;
};

class BufferSizes : public testing::TestWithParam<BufferCase> {};

TEST_P(BufferSizes, FollowRenderScaleAndDynamicFactors) {
    const BufferCase& c = GetParam();
    qm::RenderSettings s;
    s.setRenderScale(c.scale);
    s.resizeBuffers(c.factors.x, c.factors.y);
    EXPECT_EQ(s.bufferSize(c.screen, c.dynamic), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BufferSizes,
    testing::Values(
        BufferCase{{1280, 720}, 1, {1, 1}, true, {1280, 720}},
        // A 1920-wide screen held to 1280: scale 2/3.
        BufferCase{{1920, 1080}, 1280.0f / 1920.0f, {1, 1}, false, {1280, 720}},
        BufferCase{{1280, 720}, 0.5f, {0.5f, 1}, true, {320, 360}},
        BufferCase{{1280, 720}, 0.5f, {0.5f, 1}, false, {640, 360}},  // camera without dynamic resolution
        BufferCase{{1280, 720}, 0.01f, {1, 1}, false, {128, 72}},     // scale clamped to 0.1
        BufferCase{{1280, 720}, 1, {0, 7}, true, {128, 720}},         // factors clamped to 0.1 .. 1
        BufferCase{{4, 4}, 0.1f, {0.1f, 0.1f}, true, {1, 1}}));       // never empty

TEST(RenderSettings, QualityLevelsTradeShadowsAndLightsAndKeepTheRenderScale) {
    qm::RenderSettings s;
    s.setRenderScale(0.75f);
    s.setQualityLevel(0);
    EXPECT_EQ(s.pipeline().shadowResolution, 0);
    // Kept for comparison with level 2, so the light counts can be tuned without touching the
    // test.
    int lowLights = s.pipeline().maxPointLights;
    s.setQualityLevel(2);
    EXPECT_GT(s.pipeline().shadowResolution, 0);
    EXPECT_GT(s.pipeline().maxPointLights, lowLights);
    EXPECT_GT(s.pipeline().msaaSamples, 1);
    EXPECT_FLOAT_EQ(s.renderScale(), 0.75f);
    // Levels outside 0 to 2 go to the nearest end: 9 becomes 2 and -1 becomes 0.
    s.setQualityLevel(9);
    EXPECT_EQ(s.qualityLevel(), 2);
    s.setQualityLevel(-1);
    EXPECT_EQ(s.qualityLevel(), 0);
    EXPECT_STREQ(qm::RenderSettings::qualityName(1), "Medium");
}

TEST(RenderSettings, APipelineAssetReplacesTheActiveSettingsWithinLimits) {
    qm::RenderSettings s;
    // Each number lies outside its range: scale 5 drops to 2, 64 samples to 8, shadow size -3
    // rises to 0 and 99 lights drop to 8.
    s.setPipeline({"Custom", 5.0f, 64, -3, 99});
    EXPECT_FLOAT_EQ(s.renderScale(), 2.0f);
    EXPECT_EQ(s.pipeline().msaaSamples, 8);
    EXPECT_EQ(s.pipeline().shadowResolution, 0);
    EXPECT_EQ(s.pipeline().maxPointLights, 8);
    EXPECT_EQ(s.pipeline().name, "Custom");
}

}  // namespace
