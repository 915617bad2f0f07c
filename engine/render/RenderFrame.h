#pragma once
// Everything the GPU backend needs to draw one frame, built on the CPU by RenderSystem from the
// scene's components: instanced batches, lights, outlines and world-text vertices. Headless runs
// can build it too, which is how tests see what would be drawn.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"

namespace qm {

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;     // material colour x tint
    glm::vec4 emission;  // rgb added light; a unused
};

struct DrawBatch {
    MeshPtr mesh;
    TexturePtr texture;  // may be null
    Shading shading = Shading::Lit;
    bool transparent = false;
    bool castShadows = true;
    glm::vec2 uvScale{1};
    std::vector<InstanceData> instances;
    float sortKey = 0;    // nearest instance distance; big occluders (rooms) sort last
    bool moving = false;  // shadow batches: moved within the last RenderFrame::kStillFrames frames
};

struct OutlineDraw {
    MeshPtr mesh;
    glm::mat4 model;
    glm::vec4 color;
    float width;  // metres
};

struct TextVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct PointLightData {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // x intensity
};

struct RenderFrame {
    glm::ivec2 screenSize{1};
    glm::ivec2 bufferSize{1};  // 3D colour buffer (render scale, dynamic resolution)
    RenderPipelineAsset pipeline;
    bool hasCamera = false;
    glm::mat4 view{1}, projection{1};
    glm::vec3 cameraPosition{0};
    glm::vec4 clearColor{0, 0, 0, 1};
    bool drawSky = false;
    glm::vec3 skyTop{0}, skyHorizon{0}, skyGround{0};  // already scaled by the exposure
    TexturePtr skyClouds;     // the sky material's texture: a layer of clouds, or none
    float skyCloudLight = 0;  // the clouds' brightness: the sky's exposure

    bool hasSun = false;
    glm::vec3 sunDirection{0, -1, 0};  // direction the light travels
    glm::vec3 sunColor{0};
    glm::vec3 ambientSky{0.4f}, ambientGround{0.25f};
    std::vector<PointLightData> pointLights;  // the nearest, at most pipeline.maxPointLights

    std::vector<DrawBatch> batches;  // opaque first, then transparent
    // The sun's shadow casters (opaque, lit, castShadows), not culled by the camera: a caster
    // behind the eye still shadows what it sees. Still ones go into a cached shadow map, redrawn
    // only when that set or the shadow box changes; moving ones (people, a carried box, a
    // swinging door) are drawn over a copy of it each frame.
    static constexpr long kStillFrames = 30;
    std::vector<DrawBatch> shadowBatches;
    std::vector<OutlineDraw> outlines;
    std::vector<TextVertex> text;  // triangles, 3 vertices each
    TexturePtr fontAtlas;

    // The blend of the enabled post-processing volumes; `graded` is false when it changes nothing.
    bool graded = false;
    PostProcessProfile grade;

    // Counters for reports and tests.
    int objectsSeen = 0;
    int objectsCulled = 0;
    size_t instanceCount() const;
    size_t triangleCount() const;
};

}  // namespace qm
