// The real GL backend in an offscreen window. The sun's cached shadow map: however it got to a view
// (moved along with the shadow box, or redrawn after a caster moved), the picture must be the one
// a renderer drawing that view for the first time makes. The grade, applied as the programs draw:
// each pixel must be the ungraded one through PostProcessProfile::apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/window/Window.h"

namespace {
constexpr glm::ivec2 kSize{320, 180};

class Yard : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = qm::Window::create({"shadows", kSize}, &error);
        if (!window) GTEST_SKIP() << "no offscreen GL window here: " << error;
        // A floor in the sun with posts on it, seen from above at an angle, the sky at the top.
        engine.registerScene("Yard", [](qm::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<qm::Camera>();
            cam.transform().localPosition = {0, 6, -8};
            cam.transform().setLocalEulerAngles({20, 0, 0});
            auto& sun = s.createObject("Sun");
            sun.transform().setEulerAngles({50, -30, 0});
            sun.addComponent<qm::Light>().type = qm::LightType::Directional;
            auto& floor = s.createObject("Floor");
            floor.addComponent<qm::MeshRenderer>(qm::Mesh::plane({40, 40}),
                                                 qm::Material::lit({0.8f, 0.8f, 0.8f, 1}));
            for (int i = 0; i < 12; ++i) {
                auto& post = s.createObject("Post " + std::to_string(i));
                post.transform().localPosition = {-9 + 1.6f * float(i), 1, float(i % 3) * 2 - 1};
                post.addComponent<qm::MeshRenderer>(qm::Mesh::box({0.4f, 2, 0.4f}),
                                                    qm::Material::lit({0.5f, 0.3f, 0.2f, 1}));
            }
        });
        engine.boot("Yard");
        auto& rs = engine.service<qm::RenderSystem>();
        rs.setScreenSize(kSize);
        rs.settings().setQualityLevel(2);
    }

    // Steps a frame and draws it with `gl`; the pixels of the window.
    std::vector<unsigned char> draw(qm::GlRenderer& gl) {
        engine.step(1.0f / 60.0f);
        qm::RenderFrame frame;
        engine.service<qm::RenderSystem>().buildFrame(frame);
        return draw(gl, frame);
    }
    static std::vector<unsigned char> draw(qm::GlRenderer& gl, const qm::RenderFrame& frame) {
        gl.draw(frame);
        std::vector<unsigned char> px(size_t(kSize.x * kSize.y * 4));
        glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // The view drawn by a renderer that has never drawn before.
    std::vector<unsigned char> fresh() {
        qm::GlRenderer gl;
        return draw(gl);
    }
    qm::Transform& camera() { return engine.find("Main Camera")->transform(); }
    static size_t differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    std::string error;
    std::unique_ptr<qm::Window> window;
    qm::Engine engine;
};
class ShadowCache : public Yard {};
class GradedFrame : public Yard {};

TEST_F(ShadowCache, WalkingAcrossTheYardShowsTheShadowsOfAFreshMap) {
    qm::GlRenderer gl;
    for (int i = 0; i < qm::RenderFrame::kStillFrames + 1; ++i) draw(gl);  // the posts settle
    int shifts = 0, redraws = 0;
    std::vector<unsigned char> seen;
    for (int i = 0; i < 24; ++i) {
        camera().localPosition += glm::vec3(0.25f, 0, 0.15f);
        seen = draw(gl);
        shifts += gl.stats().shadowShifts;
        redraws += gl.stats().shadowRedraws;
    }
    EXPECT_GT(shifts, 2) << "the box moved with the walk";
    EXPECT_EQ(redraws, 0) << "moving across the sun needs no redraw";
    EXPECT_EQ(differing(seen, fresh()), 0u);
}

TEST_F(ShadowCache, APostMovedAndSettledCastsFromItsNewPlace) {
    qm::GlRenderer gl;
    for (int i = 0; i < qm::RenderFrame::kStillFrames + 1; ++i) draw(gl);
    std::vector<unsigned char> before = draw(gl);
    engine.find("Post 6")->transform().localPosition += glm::vec3(1.5f, 0, 1);
    int redraws = 0, patches = 0;
    std::vector<unsigned char> seen;
    for (int i = 0; i < qm::RenderFrame::kStillFrames + 1; ++i) {
        seen = draw(gl);
        redraws += gl.stats().shadowRedraws;
        patches += gl.stats().shadowPatches;
    }
    // Once as it leaves the still casters (it moves), once as it settles at its new place.
    EXPECT_EQ(patches, 2) << "only the texels under the post were drawn again";
    EXPECT_EQ(redraws, 0);
    EXPECT_GT(differing(seen, before), 0u);
    EXPECT_EQ(differing(seen, fresh()), 0u);
}

TEST_F(ShadowCache, APostThatMovesAsTheBoxMovesCastsFromItsNewPlace) {
    qm::GlRenderer gl;
    for (int i = 0; i < qm::RenderFrame::kStillFrames + 1; ++i) draw(gl);
    // In one frame the box moves (a long stride) and a post leaves the still casters.
    engine.find("Post 4")->transform().localPosition += glm::vec3(-1, 0, 1.5f);
    camera().localPosition += glm::vec3(1.5f, 0, 1);
    draw(gl);
    EXPECT_EQ(gl.stats().shadowShifts, 1);
    EXPECT_EQ(gl.stats().shadowPatches, 1);
    int redraws = gl.stats().shadowRedraws;
    std::vector<unsigned char> seen;
    for (int i = 0; i < qm::RenderFrame::kStillFrames + 1; ++i) {
        seen = draw(gl);
        redraws += gl.stats().shadowRedraws;
    }
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(differing(seen, fresh()), 0u);
}

TEST_F(GradedFrame, EachPixelIsTheUngradedOneThroughTheGrade) {
    qm::GlRenderer gl;
    for (int i = 0; i < qm::RenderFrame::kStillFrames + 1; ++i) draw(gl);
    qm::RenderFrame frame;
    engine.service<qm::RenderSystem>().buildFrame(frame);
    ASSERT_TRUE(frame.drawSky);
    std::vector<unsigned char> plain = draw(gl, frame);
    frame.graded = true;
    frame.grade.exposure = 0.3f;
    frame.grade.contrast = 0.12f;
    frame.grade.saturation = -0.2f;
    frame.grade.colorFilter = {1.05f, 0.98f, 0.9f};
    frame.grade.vignette = 0.75f;
    frame.grade.vignetteColor = {0.1f, 0, 0.05f};
    std::vector<unsigned char> graded = draw(gl, frame);
    const float aspect = float(kSize.x) / float(kSize.y);
    int worst = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x) {
            size_t i = size_t(y * kSize.x + x) * 4;
            glm::vec3 c(plain[i], plain[i + 1], plain[i + 2]);
            glm::vec2 uv((float(x) + 0.5f) / float(kSize.x), (float(y) + 0.5f) / float(kSize.y));
            glm::vec3 want = frame.grade.apply(c / 255.0f, uv, aspect) * 255.0f;
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, int(std::abs(want[k] - float(graded[i + size_t(k)]))));
        }
    // The ungraded picture was rounded to 8 bits before the CPU graded it; the GPU grades unrounded.
    EXPECT_LE(worst, 2);
}

}  // namespace
