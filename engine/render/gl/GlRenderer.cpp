#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <iterator>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace qm {

namespace {
// Attribute slots: 0-2 vertex, 3-6 model matrix, 7 colour, 8 emission.
// The lit shader comes in variants (UNLIT, SHADOW, TEXTURED defined or not) because a software
// rasteriser runs both sides of a branch for every pixel: a uniform switch costs the work of the
// path not taken. All lighting but the shadow lookup is per vertex: point lights (meshes split big
// faces into cells of at most a metre so that this resolves), the hemisphere ambient and the sun's
// angle, which are constant over our flat faces; per pixel are only the texture, the sun's shadow
// and one multiply-add. That per-pixel shading was most of the frame on llvmpipe.
const char* kLitVs = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
layout(location=3) in mat4 iModel;
layout(location=7) in vec4 iColor;
layout(location=8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uSunViewProj;
uniform vec2 uUvScale;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
out vec4 vColor;
out vec3 vEmission;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifndef UNLIT
out vec3 vLight;     // ambient + point lights
out vec3 vSunLight;  // the sun where nothing shadows it
#ifdef SHADOW
out vec3 vShadowCoord;  // shadow-map coordinates, depth already biased
#endif
#endif
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vColor = iColor;
    vEmission = iEmission.rgb;
#ifdef TEXTURED
    vUv = vec2(aUv.x * uUvScale.x, 1.0 - aUv.y * uUvScale.y);
#endif
#ifndef UNLIT
    // Our props are scaled uniformly (sizes live in the meshes), so the model matrix's upper
    // 3x3 turns normals correctly once renormalised.
    vec3 n = normalize(mat3(iModel) * aNormal);
    vec3 pl = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - w.xyz;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        pl += uPointColor[i] * (att * att * max(dot(n, d / max(dist, 1e-4)), 0.0));
    }
    vLight = pl;
    float ndl = max(dot(n, -uSunDir), 0.0);
    vSunLight = uSunColor * ndl;
#ifdef SHADOW
    vec4 s = uSunViewProj * w;
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    vShadowCoord = vec3(p.xy, p.z - 0.0015 - 0.003 * (1.0 - ndl));
#endif
#endif
    gl_Position = uViewProj * w;
}
)";

const char* kLitFs = R"(
in vec4 vColor;
in vec3 vEmission;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifndef UNLIT
in vec3 vLight;
in vec3 vSunLight;
#ifdef SHADOW
in vec3 vShadowCoord;
uniform sampler2DShadow uShadow;
#endif
#endif
out vec4 frag;
void main() {
#ifdef TEXTURED
    vec4 base = vColor * texture(uTex, vUv);
#else
    vec4 base = vColor;
#endif
#ifdef UNLIT
    frag = vec4(grade(base.rgb + vEmission), base.a);
#else
#ifdef SHADOW
    // Outside the map's square the border (depth 1) leaves the sun on; beyond its far side too.
    float sh = vShadowCoord.z < 1.0 ? texture(uShadow, vShadowCoord) : 1.0;
    vec3 light = vLight + vSunLight * sh;
#else
    vec3 light = vLight + vSunLight;
#endif
    frag = vec4(grade(base.rgb * light + vEmission), base.a);
#endif
}
)";

const char* kDepthVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=3) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(#version 330 core
void main() {}
)";

const char* kFlatVs = R"(
layout(location=0) in vec3 aPos;
layout(location=3) in mat4 iModel;
layout(location=7) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = iColor; gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";
const char* kFlatFs = R"(
in vec4 vColor;
out vec4 frag;
void main() { frag = vec4(grade(vColor.rgb), vColor.a); }
)";

const char* kTextVs = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";
const char* kTextFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 frag;
void main() {
    float a = texture(uAtlas, vUv).a * vColor.a;
    if (a < 0.02) discard;
    frag = vec4(grade(vColor.rgb), a);
}
)";

// A full-screen triangle at the far plane; only pixels nothing else covered are shaded.
const char* kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
const char* kSkyFs = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
#ifdef CLOUDS
uniform sampler2D uClouds;
uniform float uCloudLight;  // the sky's exposure: clouds fade with it
#endif
out vec4 frag;
void main() {
    // One pow with the half's exponent: a software rasteriser would pay for both halves' pows.
    vec3 d = normalize(vDir);
    float y = d.y;
    float t = pow(abs(y), y > 0.0 ? 0.6 : 0.4);
    vec3 c = mix(uHorizon, y > 0.0 ? uTop : uGround, t);
#ifdef CLOUDS
    // A flat layer of cloud overhead, one texture lookup, thinning into the haze at the horizon.
    float h = max(y, 0.0);
    vec4 cloud = texture(uClouds, d.xz / (h + 0.08) * 0.25);
    c = mix(c, cloud.rgb * uCloudLight, cloud.a * smoothstep(0.02, 0.3, h));
#endif
    frag = vec4(grade(c), 1.0);
}
)";

// The grade of the post-processing volumes (PostProcessProfile::apply, the same steps), applied by
// every program that writes colour as it writes it (GRADED defined) rather than by a pass over the
// whole screen afterwards: on a software rasteriser that pass and its offscreen buffer cost about
// as much as the grade itself. Blending mixes graded colours as it would have mixed ungraded ones,
// the grade being affine. The vignette follows the pixel's place in the target.
const char* kGradeGlsl = R"(
#ifdef GRADED
uniform mat3 uColorMatrix;  // exposure, filter, saturation and contrast in one
uniform vec3 uColorOffset;
uniform float uVignette;
uniform vec3 uVignetteColor;
uniform vec2 uVignetteScale;  // from uv - 0.5 to the vignette's radius (1 in the corners)
uniform vec2 uInvTargetSize;
vec3 grade(vec3 c) {
    c = uColorMatrix * clamp(c, 0.0, 1.0) + uColorOffset;
    float r = length((gl_FragCoord.xy * uInvTargetSize - 0.5) * uVignetteScale);
    return mix(c, uVignetteColor, uVignette * smoothstep(0.35, 1.0, r));
}
#else
vec3 grade(vec3 c) { return c; }
#endif
)";

// Times the passes of one frame when profiling: each mark finishes the GL work so far and
// charges it to the pass that issued it.
class PassClock {
public:
    explicit PassClock(bool on) : on_(on), last_(std::chrono::steady_clock::now()) {}
    void mark(double& into) {
        if (!on_) return;
        glFinish();
        auto now = std::chrono::steady_clock::now();
        into += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }

private:
    bool on_;
    std::chrono::steady_clock::time_point last_;
};

// A program whose fragment shader has grade() (see kGradeGlsl), graded or not, after `defines`.
GlShader program(const std::string& name, std::string defines, const char* vs, const char* fs, bool graded) {
    defines = "#version 330 core\n" + defines;
    std::string fragment = defines + (graded ? "#define GRADED\n" : "") + kGradeGlsl + fs;
    return GlShader((name + (graded ? "-graded" : "")).c_str(), (defines + vs).c_str(), fragment.c_str());
}

// The lit program of a variant (see kLitVs); index bits: 1 = textured, 2 = shadowed, 4 = unlit,
// 8 = graded.
GlShader litVariant(int v) {
    std::string defines;
    if (v & 1) defines += "#define TEXTURED\n";
    if (v & 2) defines += "#define SHADOW\n";
    if (v & 4) defines += "#define UNLIT\n";
    return program("lit" + std::to_string(v & 7), defines, kLitVs, kLitFs, v & 8);
}

void setMat4(GlShader& s, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(s.uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void setVec3(GlShader& s, const char* name, glm::vec3 v) {
    glUniform3fv(s.uniform(name), 1, glm::value_ptr(v));
}
}  // namespace

GlRenderer::GlRenderer() {
    bool litReady = true;
    for (int v = 0; v < kLitVariants; ++v) {
        if (v & 4 && v & 2) continue;  // unlit has no shadow
        lit_[v] = litVariant(v);
        litReady = litReady && lit_[v].valid();
    }
    depth_ = GlShader("depth", kDepthVs, kDepthFs);
    ready_ = litReady && depth_.valid();
    for (int graded = 0; graded < 2; ++graded) {
        flat_[graded] = program("flat", "", kFlatVs, kFlatFs, graded);
        text_[graded] = program("text", "", kTextVs, kTextFs, graded);
        for (int clouds = 0; clouds < 2; ++clouds) {
            GlShader& sky = sky_[size_t(graded + 2 * clouds)];
            sky = program(clouds ? "sky-clouds" : "sky", clouds ? "#define CLOUDS\n" : "", kSkyVs, kSkyFs, graded);
            ready_ = ready_ && sky.valid();
        }
        ready_ = ready_ && flat_[graded].valid() && text_[graded].valid();
    }

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          (void*)offsetof(TextVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex), (void*)offsetof(TextVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex), (void*)offsetof(TextVertex, color));
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (!ready_)
        Log::error("render", "the GL renderer could not build its shaders; nothing 3D will be drawn");
    // A software rasteriser pays for MSAA with about three times the frame (measured on
    // llvmpipe): there the quality levels keep their shadows and lights but not their MSAA.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    softwareRasteriser_ = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
}

GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &textVbo_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &whiteTexture_);
    ensureTargets({0, 0}, 0);
    ensureShadowMap(0);
}

GlRenderer::GpuMesh& GlRenderer::mesh(const Mesh& m) {
    auto [it, fresh] = meshes_.try_emplace(m.id());
    GpuMesh& g = it->second;
    if (!fresh) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(GLuint(3 + i));
        glVertexAttribDivisor(GLuint(3 + i), 1);
    }
    glBindVertexArray(0);
    g.indexCount = GLsizei(m.indices.size());
    return g;
}

void GlRenderer::bindInstances(size_t first) {
    // GL 3.3 has no base instance: point the per-instance attributes at the batch's slice.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto base = first * sizeof(InstanceData);
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              (void*)(base + offsetof(InstanceData, model) + size_t(c) * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          (void*)(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          (void*)(base + offsetof(InstanceData, emission)));
}

GLuint GlRenderer::texture(const Texture& t) {
    auto [it, fresh] = textures_.try_emplace(t.id());
    GpuTexture& g = it->second;
    if (fresh) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != t.version()) {
        g.version = t.version();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (t.smooth) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
    }
    return g.id;
}

void GlRenderer::ensureTargets(glm::ivec2 size, int samples) {
    if (size == targetSize_ && samples == targetSamples_) return;
    GLuint fbos[] = {fbo_, msFbo_};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[] = {depthRb_, msColorRb_, msDepthRb_};
    glDeleteRenderbuffers(3, rbs);
    glDeleteTextures(1, &colorTex_);
    fbo_ = colorTex_ = depthRb_ = msFbo_ = msColorRb_ = msDepthRb_ = 0;
    targetSize_ = size;
    targetSamples_ = samples;
    if (size.x <= 0 || size.y <= 0) return;

    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("render", "offscreen 3D buffer incomplete");

    if (samples > 1) {
        glGenRenderbuffers(1, &msColorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &msDepthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepthRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColorRb_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepthRb_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::error("render", "multisampled 3D buffer incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
void makeShadowTarget(int size, GLuint& tex, GLuint& fbo) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Depth 1 beyond the edges: outside the map nothing shadows the sun.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

// FNV-1a over raw bytes: the key of the still casters' shadow map.
void hashBytes(std::uint64_t& h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}
}  // namespace

void GlRenderer::ensureShadowMap(int size) {
    if (size == shadowSize_) return;
    GLuint fbos[] = {shadowFbo_, stillFbo_, spareFbo_};
    glDeleteFramebuffers(3, fbos);
    GLuint texs[] = {shadowTex_, stillTex_, spareTex_};
    glDeleteTextures(3, texs);
    shadowFbo_ = shadowTex_ = stillFbo_ = stillTex_ = spareFbo_ = spareTex_ = 0;
    stillValid_ = movingCopyValid_ = false;
    shadowSize_ = size;
    if (size <= 0) return;
    makeShadowTarget(size, stillTex_, stillFbo_);
    makeShadowTarget(size, spareTex_, spareFbo_);
    makeShadowTarget(size, shadowTex_, shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::SunBox GlRenderer::sunBox(const RenderFrame& f) {
    // A box of shop size around the point a few metres in front of the eye.
    glm::mat4 invView = glm::inverse(f.view);
    glm::vec3 forward = -glm::vec3(invView[2]);
    glm::vec3 centre = f.cameraPosition + forward * 5.0f;
    const float radius = kShadowBoxRadius;
    // Across the sun the centre moves in whole texels, so the shadows do not shimmer and the still
    // casters' map can move along with it (shiftStillMap), in steps of about a metre. Along the
    // sun it moves in steps of 8 m, well inside the box's 30 m either way, and only once the eye's
    // point is a whole step from where the box stands (walking to and fro across a step's edge
    // would redraw the map at every crossing): a move there changes every depth and means a redraw.
    glm::vec3 up = std::abs(f.sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0), f.sunDirection, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1));
    float texel = 2 * radius / float(std::max(shadowSize_, 1));
    float texels = std::max(1.0f, std::round(1.0f / texel));
    SunBox box;
    box.texel = glm::ivec2(glm::floor(glm::vec2(c) / (texel * texels) + 0.5f) * texels);
    c.x = float(box.texel.x) * texel;
    c.y = float(box.texel.y) * texel;
    if (!boxDepth_ || std::abs(c.z - *boxDepth_) >= 8.0f) boxDepth_ = std::floor(c.z / 8.0f + 0.5f) * 8.0f;
    c.z = *boxDepth_;
    box.viewProj =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - 30.0f, -c.z + 30.0f) * view;
    return box;
}

void GlRenderer::shiftStillMap(glm::ivec2 by, int size) {
    // The box moved `by` texels across the sun: what the still map holds stays right, `by` texels
    // back. Copied so into the spare map, which becomes the still one; the caller draws the strips
    // that came into the box.
    glm::ivec2 from = glm::max(by, glm::ivec2(0)), to = glm::max(-by, glm::ivec2(0));
    glm::ivec2 extent = glm::ivec2(size) - glm::abs(by);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, spareFbo_);
    glBlitFramebuffer(from.x, from.y, from.x + extent.x, from.y + extent.y, to.x, to.y, to.x + extent.x,
                      to.y + extent.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    std::swap(stillFbo_, spareFbo_);
    std::swap(stillTex_, spareTex_);
}

void GlRenderer::drawBatches(const RenderFrame& f, Pass pass, const std::vector<size_t>& first,
                             bool shadowed) {
    bool blendOn = false;
    int program = -1;
    for (size_t i = 0; i < f.batches.size(); ++i) {
        const DrawBatch& b = f.batches[i];
        if (b.transparent != (pass == Pass::Transparent)) continue;
        GpuMesh& g = mesh(*b.mesh);
        glBindVertexArray(g.vao);
        bindInstances(first[i]);
        {
            if (b.transparent != blendOn) {
                blendOn = b.transparent;
                if (blendOn) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            bool unlit = b.shading == Shading::Unlit;
            int v = (b.texture ? 1 : 0) | (unlit ? 4 : shadowed ? 2 : 0) | (f.graded ? 8 : 0);
            GlShader& s = lit_[v];
            if (v != program) {
                program = v;
                s.use();
            }
            if (b.texture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, texture(*b.texture));
            }
            // Each program keeps its own value; set it only where it changes.
            if (b.uvScale != uvScale_[size_t(v)]) {
                uvScale_[size_t(v)] = b.uvScale;
                glUniform2f(s.uniform("uUvScale"), b.uvScale.x, b.uvScale.y);
            }
        }
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.instances.size()));
        ++stats_.drawCalls;
    }
    if (blendOn) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::drawShadowCasters(const RenderFrame& f, const std::vector<size_t>& first, bool moving) {
    for (size_t i = 0; i < f.shadowBatches.size(); ++i) {
        const DrawBatch& b = f.shadowBatches[i];
        if (b.moving != moving) continue;
        size_t count = first[i + 1] - first[i];
        if (!count) continue;
        GpuMesh& g = mesh(*b.mesh);
        glBindVertexArray(g.vao);
        bindInstances(first[i]);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats_.drawCalls;
    }
}

void GlRenderer::restoreMovingCells(const RenderFrame& f, const std::vector<size_t>& first,
                                    const glm::mat4& sunVp, int size) {
    // The copy holds the still casters plus last frame's moving ones: copy back from the still map
    // only the cells those touched and the cells this frame's will touch (a whole copy of a
    // 2048² depth map costs a software rasteriser about as much as drawing it).
    constexpr int n = kShadowCells;
    std::array<bool, n * n> now{};
    for (size_t i = 0; i < f.shadowBatches.size(); ++i) {
        const DrawBatch& b = f.shadowBatches[i];
        if (!b.moving) continue;
        glm::vec3 lo = b.mesh->boundsMin(), hi = b.mesh->boundsMax();
        for (size_t k = first[i]; k < first[i + 1]; ++k) {
            glm::mat4 m = sunVp * instanceScratch_[k].model;
            glm::vec2 a(1e9f), z(-1e9f);
            for (int c = 0; c < 8; ++c) {
                glm::vec4 p = m * glm::vec4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z, 1);
                glm::vec2 t = (glm::vec2(p) / p.w * 0.5f + 0.5f) * float(n);
                a = glm::min(a, t);
                z = glm::max(z, t);
            }
            // A texel's margin for the rasteriser's and the filter's reach.
            float margin = float(n) / float(size);
            int x0 = std::max(0, int(std::floor(a.x - margin))),
                x1 = std::min(n - 1, int(std::floor(z.x + margin)));
            int y0 = std::max(0, int(std::floor(a.y - margin))),
                y1 = std::min(n - 1, int(std::floor(z.y + margin)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) now[size_t(y * n + x)] = true;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    if (!movingCopyValid_) {
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        ++stats_.shadowCellsCopied;
    } else {
        int cell = size / n;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n;) {
                auto dirty = [&](int i) { return now[size_t(y * n + i)] || movingCells_[size_t(y * n + i)]; };
                if (!dirty(x)) {
                    ++x;
                    continue;
                }
                int x1 = x;
                while (x1 + 1 < n && dirty(x1 + 1)) ++x1;
                int top = y == n - 1 ? size : (y + 1) * cell, right = x1 == n - 1 ? size : (x1 + 1) * cell;
                glBlitFramebuffer(x * cell, y * cell, right, top, x * cell, y * cell, right, top,
                                  GL_DEPTH_BUFFER_BIT, GL_NEAREST);
                ++stats_.shadowCellsCopied;
                x = x1 + 1;
            }
    }
    movingCells_ = now;
    movingCopyValid_ = true;
}

void GlRenderer::drawOutlines(const RenderFrame& f, size_t first) {
    if (f.outlines.empty()) return;
    // Mark the whole objects in the stencil, then draw their grown copies where the mark is not
    // and nothing nearer covers them: a rim around the visible silhouette.
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    GlShader& flat = flat_[f.graded];
    flat.use();
    setMat4(flat, "uViewProj", f.projection * f.view);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            glDisable(GL_DEPTH_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        for (size_t i = 0; i < f.outlines.size(); ++i) {
            GpuMesh& g = mesh(*f.outlines[i].mesh);
            glBindVertexArray(g.vao);
            bindInstances(first + i * 2 + size_t(pass));
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, 1);
            ++stats_.drawCalls;
        }
    }
    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawText(const RenderFrame& f) {
    if (f.text.empty() || !f.fontAtlas) return;
    GlShader& text = text_[f.graded];
    text.use();
    setMat4(text, "uViewProj", f.projection * f.view);
    glUniform1i(text.uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(*f.fontAtlas));
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(f.text.size() * sizeof(TextVertex)), f.text.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Back faces stay culled (the frame winds glyphs like meshes): a sign seen from behind, or
    // through its wall, draws nothing.
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -2);  // text sits on its sign's surface
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(f.text.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::setGrade(GlShader& s, const RenderFrame& f, glm::ivec2 target) {
    const PostProcessProfile& g = f.grade;
    glm::mat3 m = g.colorMatrix();
    glUniformMatrix3fv(s.uniform("uColorMatrix"), 1, GL_FALSE, glm::value_ptr(m));
    setVec3(s, "uColorOffset", g.colorOffset());
    glUniform1f(s.uniform("uVignette"), g.vignette);
    setVec3(s, "uVignetteColor", g.vignetteColor);
    glm::vec2 aspect(float(f.screenSize.x) / float(std::max(1, f.screenSize.y)), 1.0f);
    glm::vec2 scale = aspect / glm::length(aspect * 0.5f);
    glUniform2f(s.uniform("uVignetteScale"), scale.x, scale.y);
    glUniform2f(s.uniform("uInvTargetSize"), 1.0f / float(std::max(1, target.x)),
                1.0f / float(std::max(1, target.y)));
}

void GlRenderer::drawSky(const RenderFrame& f) {
    // A graded frame without a sky draws its clear colour this way, so that it is graded too.
    if (!f.drawSky && !f.graded) return;
    const bool clouds = f.drawSky && f.skyClouds;
    GlShader& sky = sky_[size_t(int(f.graded) + 2 * int(clouds))];
    sky.use();
    if (clouds) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture(*f.skyClouds));
        glUniform1i(sky.uniform("uClouds"), 0);
        glUniform1f(sky.uniform("uCloudLight"), f.skyCloudLight);
    }
    setMat4(sky, "uInvViewProj", glm::inverse(f.projection * f.view));
    glm::vec3 clear(f.clearColor);
    setVec3(sky, "uTop", f.drawSky ? f.skyTop : clear);
    setVec3(sky, "uHorizon", f.drawSky ? f.skyHorizon : clear);
    setVec3(sky, "uGround", f.drawSky ? f.skyGround : clear);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The screen triangle winds counter-clockwise, against the meshes' front face: unculled.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::draw(const RenderFrame& f) {
    stats_ = {};
    stats_.bufferSize = f.bufferSize;
    stats_.instances = f.instanceCount();
    stats_.triangles = f.triangleCount();
    glm::ivec2 screen = f.screenSize;
    if (!ready_ || !f.hasCamera) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screen.x, screen.y);
        glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }

    PassClock clock(profilePasses);
    // One upload of every instance: batches, then two per outline (the mark and the grown copy).
    instanceScratch_.clear();
    std::vector<size_t> first(f.batches.size());
    for (size_t i = 0; i < f.batches.size(); ++i) {
        first[i] = instanceScratch_.size();
        instanceScratch_.insert(instanceScratch_.end(), f.batches[i].instances.begin(),
                                f.batches[i].instances.end());
    }
    size_t outlineFirst = instanceScratch_.size();
    for (const OutlineDraw& o : f.outlines) {
        glm::vec3 lo = o.mesh->boundsMin(), hi = o.mesh->boundsMax(), c = (lo + hi) * 0.5f;
        glm::vec3 scale(glm::length(glm::vec3(o.model[0])), glm::length(glm::vec3(o.model[1])),
                        glm::length(glm::vec3(o.model[2])));
        glm::vec3 extent = glm::max((hi - lo) * scale, glm::vec3(1e-4f));
        glm::vec3 grow = (extent + 2 * o.width) / extent;  // each face moves out by `width`
        glm::mat4 grown = o.model * glm::translate(glm::mat4(1), c) * glm::scale(glm::mat4(1), grow) *
                          glm::translate(glm::mat4(1), -c);
        instanceScratch_.push_back({o.model, o.color, glm::vec4(0)});
        instanceScratch_.push_back({grown, o.color, glm::vec4(0)});
    }

    // The still casters' map is redrawn whole only when its key changes: the sun, the box's depth
    // and the map's size. When the box only moved across the sun the map moves with it and only
    // the strips that came in are drawn; when still casters came or went (a pack put on a rack or
    // taken off it) only the texels under them are cleared and drawn again.
    int shadowRes = f.hasSun ? f.pipeline.shadowResolution : 0;
    ensureShadowMap(shadowRes);
    glm::mat4 sunVp(1);
    bool redrawStill = false, anyMoving = false;
    glm::ivec2 shift(0);
    glm::ivec4 patch(0);  // the still map's texels to draw again (lo.x, lo.y, hi.x, hi.y); none when empty
    std::vector<size_t> shadowFirst(f.shadowBatches.size(), 0);  // slices of instanceScratch_
    if (shadowRes > 0) {
        SunBox box = sunBox(f);
        sunVp = box.viewProj;
        std::uint64_t key = 1469598103934665603ull;
        // The box's place across the sun is its translation's x and y: left out of the key.
        glm::mat4 unplaced = sunVp;
        unplaced[3].x = unplaced[3].y = 0;
        hashBytes(key, &unplaced, sizeof unplaced);
        hashBytes(key, &shadowRes, sizeof shadowRes);
        stillCastersNow_.clear();
        const float half = float(shadowRes) * 0.5f;  // texels per unit of the box's clip space
        for (const DrawBatch& b : f.shadowBatches) {
            anyMoving = anyMoving || b.moving;
            if (b.moving) continue;
            std::uint64_t mesh = b.mesh->id();
            glm::vec3 lo = b.mesh->boundsMin(), hi = b.mesh->boundsMax(), mid = (lo + hi) * 0.5f;
            float r = glm::length(hi - lo) * 0.5f;
            for (const InstanceData& d : b.instances) {
                std::uint64_t id = 1469598103934665603ull;
                hashBytes(id, &mesh, sizeof mesh);
                hashBytes(id, &d.model, sizeof d.model);
                glm::vec2 at = glm::vec2(unplaced * d.model * glm::vec4(mid, 1)) * half;
                float reach = r *
                                  std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                            glm::length(glm::vec3(d.model[2]))}) /
                                  kShadowBoxRadius * half +
                              2;  // a texel's rounding either side
                stillCastersNow_.push_back(
                    {id, glm::ivec4(glm::floor(at - reach), glm::ceil(at + reach))});
            }
        }
        std::sort(stillCastersNow_.begin(), stillCastersNow_.end());
        shift = box.texel - stillTexel_;
        redrawStill = !stillValid_ || key != stillKey_ ||
                      glm::any(glm::greaterThanEqual(glm::abs(shift), glm::ivec2(shadowRes)));
        if (!redrawStill) {
            // The casters in one list and not the other, as texels of the map where it stands now.
            std::vector<StillCaster> changed;
            std::set_symmetric_difference(stillCasters_.begin(), stillCasters_.end(), stillCastersNow_.begin(),
                                          stillCastersNow_.end(), std::back_inserter(changed));
            if (!changed.empty()) {
                glm::ivec2 lo(INT_MAX), hi(INT_MIN);
                for (const StillCaster& c : changed) {
                    lo = glm::min(lo, glm::ivec2(c.texels.x, c.texels.y));
                    hi = glm::max(hi, glm::ivec2(c.texels.z, c.texels.w));
                }
                glm::ivec2 origin = box.texel - glm::ivec2(shadowRes / 2);
                lo = glm::clamp(lo - origin, glm::ivec2(0), glm::ivec2(shadowRes));
                hi = glm::clamp(hi - origin, glm::ivec2(0), glm::ivec2(shadowRes));
                glm::ivec2 size = glm::max(hi - lo, glm::ivec2(0));
                // In the map where it stands now, so after a shift's copy; over a quarter of the
                // map, all of it.
                if (size.x * size.y > shadowRes * shadowRes / 4)
                    redrawStill = true;
                else if (size.x > 0 && size.y > 0)
                    patch = glm::ivec4(lo, size);
            }
        }
        if (redrawStill) shift = glm::ivec2(0), patch = glm::ivec4(0);
        stillCasters_.swap(stillCastersNow_);
        stillKey_ = key;
        stillTexel_ = box.texel;
        stillValid_ = true;
        const bool patching = patch.z > 0;
        // Only casters inside the shadow box are drawn (people on the street, say, are not).
        for (size_t i = 0; i < f.shadowBatches.size(); ++i) {
            const DrawBatch& b = f.shadowBatches[i];
            shadowFirst[i] = instanceScratch_.size();
            if (!b.moving && !redrawStill && !patching && shift == glm::ivec2(0)) continue;
            glm::vec3 lo = b.mesh->boundsMin(), hi = b.mesh->boundsMax(), mid = (lo + hi) * 0.5f;
            float r = glm::length(hi - lo) * 0.5f;
            for (const InstanceData& d : b.instances) {
                glm::vec3 p = glm::vec3(sunVp * d.model * glm::vec4(mid, 1));
                float reach =
                    1 + r *
                            std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                      glm::length(glm::vec3(d.model[2]))}) /
                            kShadowBoxRadius;
                if (std::abs(p.x) <= reach && std::abs(p.y) <= reach) instanceScratch_.push_back(d);
            }
        }
        shadowFirst.push_back(instanceScratch_.size());  // the end of the last batch's slice
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instanceScratch_.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceScratch_.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind counter-clockwise in a left-handed world
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);

    // Shadows: the still casters' map (when its key changed), then, if anything moves, a copy of
    // it with the moving casters drawn in; the lit pass samples whichever holds everything.
    GLuint shadowSampled = 0;
    if (shadowRes > 0) {
        glViewport(0, 0, shadowRes, shadowRes);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        depth_.use();
        setMat4(depth_, "uViewProj", sunVp);
        if (redrawStill) {
            glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawShadowCasters(f, shadowFirst, false);
            ++stats_.shadowRedraws;
        }
        if (shift != glm::ivec2(0)) {
            shiftStillMap(shift, shadowRes);
            glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
            glEnable(GL_SCISSOR_TEST);
            // The strips that came in: a column band for x, a row band for y (corners twice).
            auto strip = [&](int axis, int d) {
                if (d == 0) return;
                glm::ivec2 lo(0), size(shadowRes);
                lo[axis] = d > 0 ? shadowRes - d : 0;
                size[axis] = std::abs(d);
                glScissor(lo.x, lo.y, size.x, size.y);
                glClear(GL_DEPTH_BUFFER_BIT);
                drawShadowCasters(f, shadowFirst, false);
            };
            strip(0, shift.x);
            strip(1, shift.y);
            glDisable(GL_SCISSOR_TEST);
            ++stats_.shadowShifts;
        }
        if (patch.z > 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
            glEnable(GL_SCISSOR_TEST);
            glScissor(patch.x, patch.y, patch.z, patch.w);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawShadowCasters(f, shadowFirst, false);
            glDisable(GL_SCISSOR_TEST);
            ++stats_.shadowPatches;
        }
        shadowSampled = stillTex_;
        if (redrawStill || shift != glm::ivec2(0) || patch.z > 0) movingCopyValid_ = false;
        if (anyMoving) {
            restoreMovingCells(f, shadowFirst, sunVp, shadowRes);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
            drawShadowCasters(f, shadowFirst, true);
            shadowSampled = shadowTex_;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    clock.mark(stats_.shadowMs);

    // The 3D target.
    int samples = softwareRasteriser_ ? 1 : std::max(1, f.pipeline.msaaSamples);
    bool offscreen = f.bufferSize != screen || samples > 1;
    stats_.offscreen = offscreen;
    ensureTargets(offscreen ? f.bufferSize : glm::ivec2(0), offscreen ? samples : 0);
    glBindFramebuffer(GL_FRAMEBUFFER, !offscreen ? 0 : samples > 1 ? msFbo_ : fbo_);
    glm::ivec2 vp = offscreen ? f.bufferSize : screen;
    glViewport(0, 0, vp.x, vp.y);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    int np = int(std::min<size_t>(f.pointLights.size(), 8));
    for (int v = 0; v < kLitVariants; ++v) {
        GlShader& lit = lit_[v];
        if (!lit.valid() || bool(v & 8) != f.graded) continue;
        lit.use();
        setMat4(lit, "uViewProj", f.projection * f.view);
        glUniform2f(lit.uniform("uUvScale"), 1, 1);
        if (v & 1) glUniform1i(lit.uniform("uTex"), 0);
        if (v & 8) setGrade(lit, f, vp);
        if (v & 4) continue;
        if (v & 2) {
            setMat4(lit, "uSunViewProj", sunVp);
            glUniform1i(lit.uniform("uShadow"), 1);
        }
        setVec3(lit, "uSunDir", f.sunDirection);
        setVec3(lit, "uSunColor", f.hasSun ? f.sunColor : glm::vec3(0));
        setVec3(lit, "uAmbSky", f.ambientSky);
        setVec3(lit, "uAmbGround", f.ambientGround);
        glUniform1i(lit.uniform("uPointCount"), np);
        for (int i = 0; i < np; ++i) {
            const PointLightData& p = f.pointLights[size_t(i)];
            std::string idx = "[" + std::to_string(i) + "]";
            glUniform4f(lit.uniform(("uPointPosRange" + idx).c_str()), p.position.x, p.position.y,
                        p.position.z, p.range);
            setVec3(lit, ("uPointColor" + idx).c_str(), p.color);
        }
    }
    if (f.graded)
        for (GlShader* s : {&flat_[1], &text_[1], &sky_[1], &sky_[3]}) {
            s->use();
            setGrade(*s, f, vp);
        }
    uvScale_.fill(glm::vec2(1));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowSampled);
    // Opaque batches, the sky behind them, then transparent batches and texts.
    drawBatches(f, Pass::Opaque, first, shadowRes > 0);
    clock.mark(stats_.opaqueMs);
    drawSky(f);
    clock.mark(stats_.skyMs);
    drawBatches(f, Pass::Transparent, first, shadowRes > 0);
    clock.mark(stats_.transparentMs);
    drawText(f);
    clock.mark(stats_.textMs);
    drawOutlines(f, outlineFirst);
    clock.mark(stats_.outlineMs);

    if (offscreen) {
        if (samples > 1) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
            glBlitFramebuffer(0, 0, vp.x, vp.y, 0, 0, vp.x, vp.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, vp.x, vp.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                          vp == screen ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    clock.mark(stats_.resolveMs);
    glBindVertexArray(0);
    glViewport(0, 0, screen.x, screen.y);
}

}  // namespace qm
