#pragma once
// The OpenGL 3.3 core backend: draws a RenderFrame. Needs a current GL context (the Window's).
// 3D goes into an offscreen buffer at the frame's buffer size (render scale, dynamic resolution,
// MSAA) and is scaled up into the window; at full size without MSAA it draws straight into the
// window. A graded frame is graded by its programs as they draw (no pass of its own). The UI is drawn
// afterwards by the caller, at full resolution.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlShader.h"

namespace qm {

struct GlFrameStats {
    int drawCalls = 0;
    size_t instances = 0;
    size_t triangles = 0;
    glm::ivec2 bufferSize{0};
    bool offscreen = false;
    int shadowRedraws = 0;      // 1 when the still casters' shadow map was redrawn this frame
    int shadowShifts = 0;       // 1 when it moved with the box instead (only the new strips drawn)
    int shadowPatches = 0;      // 1 when only the part under still casters that came or went was
    int shadowCellsCopied = 0;  // copies (runs of cells) from the still map into the moving one
    // With profilePasses on, each pass ends with glFinish and its milliseconds land here
    // (a software rasteriser does its work on the CPU, so this is where the frame goes).
    double shadowMs = 0, opaqueMs = 0, skyMs = 0, transparentMs = 0, textMs = 0, outlineMs = 0, resolveMs = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return ready_; }
    bool softwareRasteriser() const { return softwareRasteriser_; }
    // Draws the frame into the window's back buffer (viewport = frame.screenSize).
    void draw(const RenderFrame& frame);
    const GlFrameStats& stats() const { return stats_; }
    bool profilePasses = false;  // glFinish after each pass to time it (slows the frame a little)

    // The GL texture of a CPU texture, uploaded or refreshed as needed (also used by the UI).
    GLuint texture(const Texture& t);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    GpuMesh& mesh(const Mesh& m);
    void bindInstances(size_t firstInstance);
    void ensureTargets(glm::ivec2 size, int samples);
    void ensureShadowMap(int size);
    enum class Pass { Opaque, Transparent };
    void drawBatches(const RenderFrame& f, Pass pass, const std::vector<size_t>& firstInstance,
                     bool shadowed);
    void restoreMovingCells(const RenderFrame& f, const std::vector<size_t>& firstInstance,
                            const glm::mat4& sunVp, int size);
    void drawShadowCasters(const RenderFrame& f, const std::vector<size_t>& firstInstance, bool moving);
    void drawOutlines(const RenderFrame& f, size_t firstInstance);
    void drawText(const RenderFrame& f);
    void drawSky(const RenderFrame& f);
    void setGrade(GlShader& s, const RenderFrame& f, glm::ivec2 target);
    // The sun's shadow box: its projection, and its centre across the sun in whole texels.
    struct SunBox {
        glm::mat4 viewProj{1};
        glm::ivec2 texel{0};
    };
    SunBox sunBox(const RenderFrame& f);
    void shiftStillMap(glm::ivec2 by, int size);

    bool ready_ = false;
    bool softwareRasteriser_ = false;
    static constexpr int kLitVariants = 16;  // bits: textured, shadowed, unlit, graded (see the shaders)
    std::array<GlShader, kLitVariants> lit_;
    std::array<glm::vec2, kLitVariants> uvScale_{};
    GlShader depth_;
    std::array<GlShader, 2> flat_, text_;  // [graded]
    std::array<GlShader, 4> sky_;          // [graded + 2 x clouds]
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint textVao_ = 0, textVbo_ = 0;
    GLuint emptyVao_ = 0;
    GLuint whiteTexture_ = 0;

    // Offscreen 3D target (and its MSAA resolve).
    GLuint fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
    GLuint msFbo_ = 0, msColorRb_ = 0, msDepthRb_ = 0;
    glm::ivec2 targetSize_{0};
    int targetSamples_ = 0;

    GLuint shadowFbo_ = 0, shadowTex_ = 0;  // still casters' copy + the moving ones
    GLuint stillFbo_ = 0, stillTex_ = 0;    // the still casters alone, kept while its key holds
    GLuint spareFbo_ = 0, spareTex_ = 0;    // the still map's next place when the box moves
    std::uint64_t stillKey_ = 0;  // the sun, the box's depth and the map's size
    glm::ivec2 stillTexel_{0};    // the still map's box centre (SunBox::texel)
    std::optional<float> boxDepth_;  // the box's centre along the sun, metres
    // One still caster as the still map holds it: its mesh and matrix hashed, and the texels it
    // may cover on the sun's plane (independent of where the box stands).
    struct StillCaster {
        std::uint64_t id;
        glm::ivec4 texels;  // lo.x, lo.y, hi.x, hi.y
        bool operator<(const StillCaster& o) const { return id < o.id; }
    };
    std::vector<StillCaster> stillCasters_, stillCastersNow_;  // sorted by id
    bool stillValid_ = false;
    // The copy's cells (kShadowCells² of the map) that last frame's moving casters touched.
    static constexpr int kShadowCells = 32;
    static constexpr float kShadowBoxRadius = 11;  // half the sun's shadow box side, metres
    std::array<bool, kShadowCells * kShadowCells> movingCells_{};
    bool movingCopyValid_ = false;
    int shadowSize_ = 0;

    std::vector<InstanceData> instanceScratch_;
    GlFrameStats stats_;
};

}  // namespace qm
