// Models from glTF binary files: what a good file becomes in our world, what a bad one gets (one
// line, no crash, nothing read but the file), and how a renderer naming a model is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/Frame.h"

namespace {

// One triangle in glTF's own frame: corners (0,0,0), (1,0,0), (0,1,0) wound counter-clockwise
// about +Z, its normal; texture coordinates with v = 0 at the image's top.
std::vector<std::uint8_t> triangleBuffer() {
    const float pos[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float nrm[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float uv[] = {0, 0, 1, 0, 0, 0.25f};
    const std::uint16_t idx[] = {0, 1, 2, 0};  // padded to four bytes
    // 36 + 36 + 24 + 8 = 104 bytes. The order and sizes must match the bufferViews in the JSON
    // below, which start at 0, 36, 72 and 96; the last view is only 6 bytes long because the
    // fourth index is padding.
    std::vector<std::uint8_t> b(sizeof pos + sizeof nrm + sizeof uv + sizeof idx);
    std::uint8_t* at = b.data();
    for (auto [p, n] : {std::pair<const void*, size_t>{pos, sizeof pos},
                        {nrm, sizeof nrm},
                        {uv, sizeof uv},
                        {idx, sizeof idx}}) {
        // The values are copied in the host's byte order, which agrees with glTF's only on a
        // little-endian machine.
        std::memcpy(at, p, n);
        at += n;
    }
    return b;
}

// The bad-file cases edit this text by exact search and replace, so changing its spacing or key
// order means changing their search strings as well.
const char* kTriangleJson = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
 "nodes":[{"mesh":0,"translation":[2,0,0]}],
 "meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"material":0}]}],
 "materials":[{"pbrMetallicRoughness":{"baseColorFactor":[0.5,0.25,1,1]},"emissiveFactor":[0.1,0.2,0.3]}],
 "accessors":[
  {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
  {"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},
  {"bufferView":2,"componentType":5126,"count":3,"type":"VEC2"},
  {"bufferView":3,"componentType":5123,"count":3,"type":"SCALAR"}],
 "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},
  {"buffer":0,"byteOffset":72,"byteLength":24},{"buffer":0,"byteOffset":96,"byteLength":6}],
 "buffers":[{"byteLength":104}]})";

// Wraps the JSON and the binary data in a GLB container: a 12-byte header, then chunks that each
// have an 8-byte header. Chunks must end on a four-byte boundary; the JSON is padded with spaces
// here, while the caller must pass binary data whose size is already a multiple of four. An empty
// bin leaves its chunk out altogether.
std::vector<std::uint8_t> glb(std::string json, const std::vector<std::uint8_t>& bin) {
    while (json.size() % 4) json += ' ';
    std::vector<std::uint8_t> out;
    // Lowest byte first, as GLB requires: 104 is written as 68 00 00 00 in hex.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    // The total counts the file header and both chunk headers; a 104-byte buffer adds 112.
    u32(std::uint32_t(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
    u32(std::uint32_t(json.size()));
    u32(0x4E4F534A);  // JSON
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        u32(std::uint32_t(bin.size()));
        u32(0x004E4942);  // BIN
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

// Changes the first occurrence only. When the text is not found the calling test fails, as
// otherwise a case would quietly run on the unedited file.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(Model, TriangleIsMirroredIntoOurWorldAndStillFacesAlongItsNormal) {
    std::string err;
    auto model = qm::Model::parseGlb(glb(kTriangleJson, triangleBuffer()), "triangle", &err);
    ASSERT_NE(model, nullptr) << err;
    ASSERT_EQ(model->parts.size(), 1u);
    const qm::ModelPart& part = model->parts[0];
    const qm::Mesh& m = *part.mesh;
    ASSERT_EQ(m.vertices.size(), 3u);
    ASSERT_EQ(m.indices.size(), 3u);
    // glTF's +X is our -X; the node's translation is mirrored with it.
    EXPECT_EQ(m.vertices[1].position, glm::vec3(-1, 0, 0));
    EXPECT_EQ(m.vertices[0].normal, glm::vec3(0, 0, 1));
    // Column 3 of a glm matrix is its translation.
    EXPECT_EQ(glm::vec3(part.local[3]), glm::vec3(-2, 0, 0));
    // Mirroring one axis turns the winding round: the corners in their old order, (0,0,0),
    // (-1,0,0), (0,1,0), give a cross product of (0,0,-1), against the normal. The loader has to
    // reorder the indices as well, so the corners are read through them here.
    const glm::vec3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
                    c = m.vertices[m.indices[2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), glm::vec3(0, 0, 1)), 0) << "wound along its normal";
    // The file's v of 0.25 from the top becomes 1 - 0.25.
    EXPECT_FLOAT_EQ(m.vertices[2].uv.y, 0.75f) << "v counted from the image's bottom";
    EXPECT_EQ(part.material->color, glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(part.material->emission, glm::vec3(0.1f, 0.2f, 0.3f));
}

struct BadFile {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason = "";  // where the refusal must say why (the check is ours, not tinygltf's)
};

// The JSON cases start from the good text and change one thing, so that the change is what gets
// refused. The outside buffer comes without a binary chunk, leaving its uri as the only source of
// data. The picture past its buffer uses an added fifth view, index 4, that claims 4096 bytes from
// offset 96 of a 104-byte buffer.
std::vector<BadFile> badFiles() {
    const std::vector<std::uint8_t> good = glb(kTriangleJson, triangleBuffer());
    std::vector<std::uint8_t> lying = good;
    // Byte 12 is the low byte of the first chunk's length, directly after the file header.
    lying[12] = 0xff;  // the JSON chunk's length past the end
    return {
        {"empty", {}},
        {"not glTF", std::vector<std::uint8_t>(64, 'x')},
        {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"chunk length past the end", lying},
        {"JSON garbage", glb("{\"asset\":", triangleBuffer())},
        {"an outside buffer", glb(replaced(kTriangleJson, R"("buffers":[{"byteLength":104}])",
                                           R"("buffers":[{"byteLength":104,"uri":"/etc/passwd"}])"),
                                  {})},
        {"an accessor past its buffer",
         glb(replaced(kTriangleJson, R"("count":3,"type":"VEC2")", R"("count":300,"type":"VEC2")"),
             triangleBuffer())},
        {"an index past the vertices",
         [] {
             auto b = triangleBuffer();
             // Indices take two bytes each from offset 96, so this is the low byte of the third
             // one: 2 becomes 9 in a mesh of three vertices.
             b[96 + 4] = 9;
             return glb(kTriangleJson, b);
         }()},
        {"a node that is its own child",
         glb(replaced(kTriangleJson, R"("translation":[2,0,0]})", R"("translation":[2,0,0],"children":[0]})"),
             triangleBuffer())},
        {"no normals", glb(replaced(kTriangleJson, R"("NORMAL":1,)", ""), triangleBuffer())},
        {"an outside picture",
         glb(replaced(replaced(kTriangleJson, R"("baseColorFactor":[0.5,0.25,1,1]})",
                               R"("baseColorFactor":[0.5,0.25,1,1],"baseColorTexture":{"index":0}})"),
                      R"("materials":[)",
                      R"("textures":[{"source":0}],"images":[{"uri":"/etc/hostname"}],"materials":[)"),
             triangleBuffer())},
        {"a picture past its buffer",
         glb(replaced(
                 replaced(replaced(kTriangleJson, R"("baseColorFactor":[0.5,0.25,1,1]})",
                                   R"("baseColorFactor":[0.5,0.25,1,1],"baseColorTexture":{"index":0}})"),
                          R"("materials":[)",
                          R"("textures":[{"source":0}],"images":[{"bufferView":4,"mimeType":"image/png"}],)"
                          R"("materials":[)"),
                 R"({"buffer":0,"byteOffset":96,"byteLength":6}])",
                 R"({"buffer":0,"byteOffset":96,"byteLength":6},{"buffer":0,"byteOffset":96,"byteLength":4096}])"),
             triangleBuffer()),
         "outside the file's buffers"},
        {"a material that is not there",
         glb(replaced(kTriangleJson, R"("material":0)", R"("material":7)"), triangleBuffer())},
    };
}

TEST(Model, MalformedFilesAreRefusedWithOneLineNamingTheFile) {
    // Expectations rather than assertions, so one accepted file does not hide the results of those
    // after it.
    for (const BadFile& bad : badFiles()) {
        std::string err;
        EXPECT_EQ(qm::Model::parseGlb(bad.bytes, "bad.glb", &err), nullptr) << bad.what;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" test.
        EXPECT_EQ(err.rfind("bad.glb: ", 0), 0u) << bad.what << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << bad.what << ": " << err;
        EXPECT_NE(err.find(bad.reason), std::string::npos) << bad.what << ": " << err;
    }
}

// A renderer naming a model is drawn from the model once its file is read, and only then; a
// model that cannot be read is a magenta stand-in, logged once however many frames show it.
class ModelRendererTest : public testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm-models-" + std::to_string(::getpid()));
    qm::Engine engine;
    qm::RenderFrame frame;

    // The files and the override have to be in place before the first buildFrame, because that is
    // when models are read.
    void SetUp() override {
        std::filesystem::create_directories(dir / "models");
        auto bytes = glb(kTriangleJson, triangleBuffer());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything opens it.
        std::ofstream(dir / "models" / "triangle.glb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(dir / "models" / "broken.glb") << "not a model";
        qm::ContentFolder::setOverride(dir);
    }
    void TearDown() override {
        // The override is set through static calls and would outlive this fixture, leaving later
        // tests pointed at a deleted folder.
        qm::ContentFolder::clearOverride();
        std::filesystem::remove_all(dir);
    }
    // Boots the scene and steps it once but builds no frame, so a test can still look at the state
    // before any model is read.
    void build(const std::vector<std::string>& models) {
        engine.registerScene("Props", [models](qm::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            cam.addComponent<qm::Camera>();
            for (size_t i = 0; i < models.size(); ++i) {
                auto& o = s.createObject(models[i]);
                // Three models stand at x = -3, 0 and 3, all 6 m ahead.
                o.transform().localPosition = {float(i) * 3 - 3, 0, 6};
                o.addComponent<qm::MeshRenderer>().model = models[i];
            }
        });
        engine.boot("Props");
        engine.step(kFrame);
    }
    qm::RenderSystem& rs() { return engine.service<qm::RenderSystem>(); }
};

TEST_F(ModelRendererTest, SharedModelIsReadOnceAtTheFirstFrameAndDrawnAsOneBatch) {
    build({"triangle", "triangle", "triangle"});
    EXPECT_EQ(rs().models().filesRead(), 0) << "nothing is read before a frame is built";
    rs().buildFrame(frame);
    // The second build shows that the result is kept: three renderers over two frames still cost
    // one read.
    rs().buildFrame(frame);
    EXPECT_EQ(rs().models().filesRead(), 1);
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].instances.size(), 3u);
    // The renderers set no colour of their own, so this is the baseColorFactor from the file.
    EXPECT_EQ(frame.batches[0].instances[0].color, glm::vec4(0.5f, 0.25f, 1, 1));
}

TEST_F(ModelRendererTest, MissingOrBrokenModelIsAMagentaStandInLoggedOnce) {
    // The capture starts before the scene is built, so that it sees the first failure message.
    qm::LogCapture log;
    // Renderers name a model without folder or extension: "triangle" is read from
    // models/triangle.glb.
    build({"broken", "no_such_model", "triangle"});
    // If failures were not remembered, three frames would log each bad name three times.
    for (int i = 0; i < 3; ++i) rs().buildFrame(frame);
    size_t magenta = 0;
    for (const qm::DrawBatch& b : frame.batches)
        for (const qm::InstanceData& d : b.instances) magenta += d.color == glm::vec4(1, 0, 1, 1);
    EXPECT_EQ(magenta, 2u);
    EXPECT_EQ(frame.instanceCount(), 3u) << "the good model is drawn beside them";
    EXPECT_EQ(log.count("broken.glb"), 1);
    EXPECT_EQ(log.count("no_such_model.glb"), 1);
}

}  // namespace
