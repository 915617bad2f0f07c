// The null path: headless engines build the frame the GPU would draw, without any display.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "tests/support/Frame.h"

namespace {

// The tests share one pattern: build() boots the shop, the test changes something, and
// buildFrame() fills `frame` afresh for the checks. The same frame object is used again each time,
// so whatever was read from it describes the latest build only.
class RenderFrameTest : public testing::Test {
protected:
    qm::Engine engine;
    qm::RenderFrame frame;
    // One material for all packs: together with their common mesh it is what lets them share a
    // batch.
    qm::MaterialPtr packs = qm::Material::lit({1, 1, 1, 1});

    // A camera at the origin looking along +Z, `n` packs in a row 3 m in front of it, a rack
    // (with an outline and a child) and a price tag.
    void build(int n) {
        engine.registerScene("Shop", [this, n](qm::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<qm::Camera>();
            for (int i = 0; i < n; ++i) {
                auto& p = s.createObject("Pack " + std::to_string(i));
                // Ten places from x = -1 to 0.8, used again from the eleventh pack on: pack 13
                // stands exactly where pack 3 does. Overlapping packs do no harm here, as the
                // tests count instances.
                p.transform().localPosition = {-1 + 0.2f * float(i % 10), 0, 3};
                // Green runs from 0 for the first pack up to just under 1 for the last, giving
                // each pack its own tint.
                p.addComponent<qm::MeshRenderer>(qm::Mesh::box({0.16f, 0.3f, 0.04f}), packs,
                                                 glm::vec4(1, float(i) / float(n), 1, 1));
            }
            auto& rack = s.createObject("Rack");
            rack.transform().localPosition = {0, -1, 4};
            rack.addComponent<qm::MeshRenderer>(qm::Mesh::box({2, 0.05f, 0.5f}),
                                                qm::Material::lit({0.6f, 0.4f, 0.2f, 1}));
            auto& side = s.createObject("Rack Side", &rack.transform());
            side.addComponent<qm::MeshRenderer>(qm::Mesh::box({0.05f, 1, 0.5f}),
                                                qm::Material::lit({0.6f, 0.4f, 0.2f, 1}));
            // The outline is there but switched off, so frames have none until a test enables it.
            rack.addComponent<qm::Outline>().setEnabled(false);
            auto& tag = s.createObject("Price Tag");
            tag.transform().localPosition = {0, -0.5f, 3};
            tag.addComponent<qm::WorldText>("$0.00", 0.05f);
            auto& behind = s.createObject("Behind");
            // Behind a camera that looks along +Z: it must be missing from the drawn batches and
            // still present among the shadow casters.
            behind.transform().localPosition = {0, 0, -5};
            behind.addComponent<qm::MeshRenderer>(qm::Mesh::box({1, 1, 1}), packs);
        });
        engine.boot("Shop");
        engine.step(kFrame);
    }
    qm::RenderSystem& rs() { return engine.service<qm::RenderSystem>(); }
    // Matching by handle works because Mesh::box returns the same mesh for the same arguments. The
    // pointer leads into frame.batches, so look it up again after each buildFrame; it is null when
    // nothing with that mesh is drawn.
    const qm::DrawBatch* batchOf(const qm::MeshPtr& m) {
        for (auto& b : frame.batches)
            if (b.mesh == m) return &b;
        return nullptr;
    }
};

TEST_F(RenderFrameTest, RepeatedPropsShareOneInstancedBatchWhateverTheirTint) {
    build(120);
    rs().buildFrame(frame);
    ASSERT_TRUE(frame.hasCamera);
    const qm::DrawBatch* b = batchOf(qm::Mesh::box({0.16f, 0.3f, 0.04f}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->instances.size(), 120u);
    EXPECT_NE(b->instances[0].color, b->instances[119].color) << "tints vary per instance";
    EXPECT_EQ(frame.objectsCulled, 1) << "the box behind the camera is not drawn";
    EXPECT_EQ(batchOf(qm::Mesh::box({1, 1, 1})), nullptr);
}

// The sun's casters are not culled by the camera, and one that moved stays among the moving ones
// (drawn every frame) for kStillFrames frames before it joins the still ones (the cached map).
// Opaque batches go front to back for early depth rejection, the room's big surfaces last as they
// cover the rest; a big overlay on a wall (a trim, a fascia) goes before the wall it partly hides.
TEST_F(RenderFrameTest, BigSurfacesGoLastAndTheOverlaysOnThemBefore) {
    build(1);
    qm::Scene& s = *engine.activeScene();
    auto& wall = s.createObject("Wall");
    wall.transform().localPosition = {0, 0, 6};
    auto wallMesh = qm::Mesh::box({10, 3, 0.2f});
    wall.addComponent<qm::MeshRenderer>(wallMesh, packs);
    auto& trim = s.createObject("Trim");
    // The trim's back is at z = 5.86 and the wall's front at 5.9, so the trim hides a strip of the
    // wall from the camera.
    trim.transform().localPosition = {0, -1.4f, 5.85f};
    auto trimMesh = qm::Mesh::box({10, 0.12f, 0.02f});
    trim.addComponent<qm::MeshRenderer>(trimMesh, packs);
    // Builds a new frame on every call, so a flag changed between two calls takes effect. A mesh
    // that is not drawn gives the batch count, one past the last valid index.
    auto position = [&](const qm::MeshPtr& m) {
        rs().buildFrame(frame);
        for (size_t i = 0; i < frame.batches.size(); ++i)
            if (frame.batches[i].mesh == m) return i;
        return frame.batches.size();
    };
    const size_t rackAt = position(engine.find("Rack")->getComponent<qm::MeshRenderer>()->mesh);
    // Without this check a wall that was never drawn would pass the next line, since "not found"
    // is larger than any real index.
    ASSERT_LT(position(wallMesh), frame.batches.size());
    EXPECT_GT(position(wallMesh), rackAt) << "the wall after the props";
    EXPECT_GT(position(trimMesh), rackAt) << "a big trim counts as a big surface";
    // Nothing but this flag changes: the trim keeps its place and size, and only its turn in the
    // order moves.
    trim.getComponent<qm::MeshRenderer>()->overlay = true;
    EXPECT_LT(position(trimMesh), position(wallMesh)) << "an overlay goes before the wall behind it";
}

TEST_F(RenderFrameTest, ShadowCastersIncludeWhatIsBehindTheEyeAndMovedOnesMoveForAWhile) {
    build(10);
    // Switched off before the first frame is built, so the rack's side must not show up in either
    // group.
    engine.find("Rack Side")->getComponent<qm::MeshRenderer>()->castShadows = false;
    // Adds up instances over all matching batches, as still and moving casters of the same mesh
    // are kept in separate ones.
    auto count = [&](const qm::MeshPtr& m, bool moving) {
        size_t n = 0;
        for (auto& b : frame.shadowBatches)
            if (b.mesh == m && b.moving == moving) n += b.instances.size();
        return n;
    };
    auto frames = [&](long n) {
        for (long i = 0; i < n; ++i) {
            engine.step(kFrame);
            rs().buildFrame(frame);
        }
    };
    const qm::MeshPtr pack = qm::Mesh::box({0.16f, 0.3f, 0.04f}), behind = qm::Mesh::box({1, 1, 1});
    // The first frame has nothing earlier to compare with; if its props counted as moved, the
    // whole scene would start in the group that is redrawn every frame.
    rs().buildFrame(frame);
    EXPECT_EQ(count(pack, false), 10u) << "a scene's first frame: its props are still";
    EXPECT_EQ(count(pack, true), 0u);
    auto& dropped = engine.activeScene()->createObject("Dropped Pack");
    dropped.addComponent<qm::MeshRenderer>(qm::Mesh::box({0.16f, 0.3f, 0.04f}), packs);
    frames(1);
    EXPECT_EQ(count(pack, true), 1u) << "one that appears alone counts as moved";
    // Taken out again so that the pack counts below refer to the original ten.
    dropped.setActive(false);
    frames(1);
    EXPECT_EQ(count(behind, false), 1u) << "culled from the view, still a caster";
    EXPECT_EQ(count(qm::Mesh::box({0.05f, 1, 0.5f}), false) + count(qm::Mesh::box({0.05f, 1, 0.5f}), true),
              0u)
        << "castShadows off";

    // The position is simply written, with no call to announce the move; the renderer has to find
    // it out by itself.
    engine.find("Pack 3")->transform().localPosition.y += 0.5f;
    frames(1);
    EXPECT_EQ(count(pack, true), 1u);
    EXPECT_EQ(count(pack, false), 9u);
    // One frame has already run since the move, so this brings the total to exactly kStillFrames,
    // the last frame on which the pack still counts as moving. One more frame, below, and it is
    // still again.
    frames(qm::RenderFrame::kStillFrames - 1);
    EXPECT_EQ(count(pack, true), 1u) << "moving for kStillFrames frames, its move's included";
    frames(1);
    EXPECT_EQ(count(pack, false), 10u);
}

TEST_F(RenderFrameTest, DeactivatedObjectsLeaveTheFrameAndComeBack) {
    build(10);
    // The component stays on the object; being inactive is enough to take it out of the batch.
    engine.find("Pack 3")->setActive(false);
    rs().buildFrame(frame);
    EXPECT_EQ(batchOf(qm::Mesh::box({0.16f, 0.3f, 0.04f}))->instances.size(), 9u);
    engine.activeScene()->find("Pack 3")->setActive(true);  // inactive objects are found through their scene
    rs().buildFrame(frame);
    EXPECT_EQ(batchOf(qm::Mesh::box({0.16f, 0.3f, 0.04f}))->instances.size(), 10u);
}

TEST_F(RenderFrameTest, OutlineSwitchesOnAndOffAndCoversTheObjectsChildren) {
    build(1);
    rs().buildFrame(frame);
    // A disabled outline must add nothing, although the component exists.
    EXPECT_TRUE(frame.outlines.empty());
    auto* outline = engine.find("Rack")->getComponent<qm::Outline>();
    outline->setEnabled(true);
    rs().buildFrame(frame);
    EXPECT_EQ(frame.outlines.size(), 2u) << "the rack and its side";
    outline->setEnabled(false);
    rs().buildFrame(frame);
    EXPECT_TRUE(frame.outlines.empty());
}

TEST_F(RenderFrameTest, WorldTextGivesTwoTrianglesPerGlyphAndTheRevealLimitsThem) {
    build(1);
    rs().buildFrame(frame);
    if (!qm::Font::defaultFont()) GTEST_SKIP() << "no DejaVu font installed";
    // Five glyphs, each a quad of two triangles with six unshared vertices: 30 in all.
    EXPECT_EQ(frame.text.size(), 5u * 6u) << "$0.00";
    auto* text = engine.find("Price Tag")->getComponent<qm::WorldText>();
    // The limit cuts the glyphs that are drawn and leaves the text itself alone: 12 vertices
    // remain.
    text->maxVisibleCharacters = 2;
    rs().buildFrame(frame);
    EXPECT_EQ(frame.text.size(), 2u * 6u);
    // A negative limit means no limit; with the 2 left in place the longer text below would still
    // give only 12 vertices.
    text->maxVisibleCharacters = -1;
    text->text = "$12.50";
    rs().buildFrame(frame);
    EXPECT_EQ(frame.text.size(), 6u * 6u);
    // The text is centred on its object and lies in its plane.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (auto& v : frame.text) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    // The tag hangs at (0, -0.5, 3). The glyph boxes do not have to be perfectly symmetrical about
    // it, hence the centimetre of tolerance.
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.0f, 0.01f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, -0.5f, 0.01f);
    EXPECT_FLOAT_EQ(lo.z, 3.0f);
    EXPECT_FLOAT_EQ(hi.z, 3.0f);
}

// A text given a width is drawn at its size while it fits and smaller, whole, when it would not.
TEST_F(RenderFrameTest, WorldTextWithAWidthShrinksToFitIt) {
    build(1);
    if (!qm::Font::defaultFont()) GTEST_SKIP() << "no DejaVu font installed";
    auto* text = engine.find("Price Tag")->getComponent<qm::WorldText>();
    text->maxWidth = 0.5f;
    auto extent = [&] {
        rs().buildFrame(frame);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (auto& v : frame.text) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        return hi - lo;
    };
    const glm::vec3 fits = extent();
    EXPECT_LT(fits.x, 0.5f);
    // Zero turns fitting off. The extents are compared exactly, because a text that fits must not
    // be rescaled even slightly.
    text->maxWidth = 0;
    EXPECT_EQ(extent(), fits) << "\"$0.00\" fits: drawn at its size";
    text->text = "$0.00 $0.00 $0.00 $0.00 $0.00 $0.00";
    text->maxWidth = 0.5f;
    const glm::vec3 shrunk = extent();
    // Six prices of five glyphs; the five spaces between them take up width but produce no
    // triangles.
    EXPECT_EQ(frame.text.size(), 30u * 6u) << "every glyph still drawn";
    EXPECT_NEAR(shrunk.x, 0.5f, 0.02f);
    // The height has to shrink along with the width, which shows that the letters keep their
    // proportions.
    EXPECT_LT(shrunk.y, fits.y) << "smaller, not squeezed";
}

// A text reads from the side its forward points away from (the camera looks along it): there its
// first letter is on the left of the screen; from behind nothing is drawn at all, so a sign never
// shows mirrored, nor through the wall it hangs on.
TEST_F(RenderFrameTest, WorldTextReadsFromItsFrontAndIsNotDrawnFromBehind) {
    build(1);
    if (!qm::Font::defaultFont()) GTEST_SKIP() << "no DejaVu font installed";
    auto* tag = engine.find("Price Tag");
    tag->getComponent<qm::WorldText>()->text = "AB";
    // The text shows while it is turned less than 90 degrees from the camera's direction, either
    // way, and vanishes beyond that. Both signs are listed so that a test on the raw angle instead
    // of its size would fail.
    const struct {
        float yaw;  // of the text; the camera looks along +Z at it
        bool drawn;
    } cases[] = {{0, true}, {60, true}, {-60, true}, {120, false}, {180, false}, {-120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        tag->transform().setLocalEulerAngles({0, c.yaw, 0});
        rs().buildFrame(frame);
        // Two glyphs make 12 vertices. This has to be an assertion, since the code below indexes
        // all of them.
        ASSERT_EQ(frame.text.size(), c.drawn ? 12u : 0u);
        if (!c.drawn) continue;
        glm::mat4 vp = frame.projection * frame.view;
        // Averages the screen x of one glyph's six vertices after the perspective divide. "A"
        // starts at vertex 0 and "B" at vertex 6, so this relies on glyphs being written in
        // reading order.
        auto screenX = [&](size_t first) {
            float x = 0;
            for (size_t i = first; i < first + 6; ++i) {
                glm::vec4 clip = vp * glm::vec4(frame.text[i].position, 1);
                x += clip.x / clip.w / 6;
            }
            return x;
        };
        EXPECT_LT(screenX(0), screenX(6)) << "\"A\" left of \"B\": not mirrored";
        // Each triangle faces the camera the way mesh fronts do, so the GPU's culling keeps it.
        for (size_t i = 0; i < frame.text.size(); i += 3) {
            glm::vec2 p[3];
            for (int k = 0; k < 3; ++k) {
                glm::vec4 clip = vp * glm::vec4(frame.text[i + size_t(k)].position, 1);
                p[k] = glm::vec2(clip) / clip.w;
            }
            glm::vec2 e1 = p[1] - p[0], e2 = p[2] - p[0];
            // With y pointing up, a negative 2D cross product means clockwise: (0,0), (0,1), (1,0)
            // gives 0 * 0 - 1 * 1 = -1. It is measured after projection because the culling also
            // judges triangles on screen.
            EXPECT_LT(e1.x * e2.y - e1.y * e2.x, 0) << "triangle " << i / 3 << " winds clockwise on screen";
        }
    }
}

TEST_F(RenderFrameTest, SkyExposureScalesTheSkyAndZeroMakesItBlack) {
    build(1);
    // A shared handle to the live skybox: what is set through it shows up in the next frame built.
    auto sky = rs().environment().skybox;
    sky->setFloat("_Exposure", 0.5f);
    rs().buildFrame(frame);
    EXPECT_TRUE(frame.drawSky);
    EXPECT_EQ(frame.skyTop, sky->skyTop * 0.5f);
    sky->setFloat("_Exposure", 0);
    rs().buildFrame(frame);
    EXPECT_EQ(frame.skyHorizon, glm::vec3(0));
}

// The sky's clouds fade with it: at exposure 0 (the tutorial's dark start) no white cloud is left
// on a black sky.
TEST_F(RenderFrameTest, TheSkysCloudsComeWithItAndFadeWithItsExposure) {
    build(1);
    auto sky = rs().environment().skybox;
    rs().buildFrame(frame);
    EXPECT_EQ(frame.skyClouds, nullptr) << "a plain gradient";
    // The texture's content plays no part; only its handle is compared.
    sky->texture = std::make_shared<qm::Texture>(4, 4);
    for (float exposure : {1.0f, 0.5f, 0.0f}) {
        sky->setFloat("_Exposure", exposure);
        rs().buildFrame(frame);
        EXPECT_EQ(frame.skyClouds, sky->texture);
        // Exact comparison holds because the exposure is handed on unchanged. The texture stays
        // set even at 0, and it is the light value that takes the clouds to black.
        EXPECT_EQ(frame.skyCloudLight, exposure);
    }
}

TEST_F(RenderFrameTest, QualityLevelCapsThePointLightsToTheNearest) {
    build(1);
    engine.registerScene("Lamps", [](qm::Scene& s) {
        for (int i = 0; i < 6; ++i) {
            auto& l = s.createObject("Lamp " + std::to_string(i));
            // Lamps stand at z = 0, 3, ... 15 and 2 m up. Seen from the camera at the origin the
            // first two are about 2 and 3.6 m away and the third 6.3, so a limit of two has one
            // clear answer.
            l.transform().localPosition = {0, 2, float(i) * 3};
            l.addComponent<qm::Light>().range = 4;
        }
        auto& sun = s.createObject("Sun");
        // A light shines along its forward axis; pitching that by 90 degrees turns +Z into
        // straight down, the y of -1 checked below.
        sun.transform().setLocalEulerAngles({90, 0, 0});
        sun.addComponent<qm::Light>().type = qm::LightType::Directional;
    });
    // Loaded on top of the shop, whose camera is needed to rank the lamps by distance.
    engine.loadSceneAdditive("Lamps");
    engine.step(kFrame);
    rs().settings().setQualityLevel(0);
    rs().buildFrame(frame);
    ASSERT_EQ(frame.pointLights.size(), 2u);
    EXPECT_FLOAT_EQ(frame.pointLights[0].position.z, 0);
    EXPECT_FLOAT_EQ(frame.pointLights[1].position.z, 3);
    EXPECT_TRUE(frame.hasSun);
    EXPECT_NEAR(frame.sunDirection.y, -1.0f, 1e-5f);
    // The lowest level also does without a shadow map, yet the sun itself stays and takes none of
    // the two point light places.
    EXPECT_EQ(frame.pipeline.shadowResolution, 0);
    rs().settings().setQualityLevel(2);
    rs().buildFrame(frame);
    EXPECT_EQ(frame.pointLights.size(), 6u);
}

TEST_F(RenderFrameTest, BufferSizeHonoursTheCamerasDynamicResolutionSwitch) {
    build(1);
    rs().setScreenSize({1920, 1080});
    rs().settings().setRenderScale(0.5f);
    // The render scale applies to every camera, this second factor only to one that allows dynamic
    // resolution. So 1920 x 1080 first gives 960 x 540, and 480 x 270 once the switch is on; the
    // screen size stays as it was.
    rs().settings().resizeBuffers(0.5f, 0.5f);
    rs().buildFrame(frame);
    EXPECT_EQ(frame.bufferSize, glm::ivec2(960, 540));
    qm::Camera::main()->allowDynamicResolution = true;
    rs().buildFrame(frame);
    EXPECT_EQ(frame.bufferSize, glm::ivec2(480, 270));
    EXPECT_EQ(frame.screenSize, glm::ivec2(1920, 1080));
}

TEST(RenderFrameNoCamera, BuildsAnEmptyFrame) {
    qm::Engine engine;
    engine.registerScene("Empty", [](qm::Scene& s) {
        s.createObject("Box").addComponent<qm::MeshRenderer>(qm::Mesh::box(),
                                                             qm::Material::lit({1, 1, 1, 1}));
    });
    engine.boot("Empty");
    engine.step(kFrame);
    qm::RenderFrame f;
    engine.service<qm::RenderSystem>().buildFrame(f);
    EXPECT_FALSE(f.hasCamera);
    EXPECT_TRUE(f.batches.empty());
    // No screen size was set, so this is the default one; a frame without a camera still reports a
    // usable buffer size.
    EXPECT_EQ(f.bufferSize, glm::ivec2(1280, 720));
}

}  // namespace
