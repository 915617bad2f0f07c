/*
 * Turns the enabled render components into one RenderFrame that a backend can draw without looking
 * at the scene. Components join and leave the lists here as they are switched on and off;
 * lateUpdate() moves the cameras, and buildFrame() then reads the camera, volumes, lights, meshes,
 * outlines and texts in that order. The camera comes first because culling, light choice and
 * sorting all measure from it. Building a frame also updates the movement records kept on the mesh
 * renderers, which decide whether a shadow caster counts as still.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/HumanoidRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"

namespace qm {

size_t RenderFrame::instanceCount() const {
    size_t n = 0;
    for (auto& b : batches) n += b.instances.size();
    return n;
}

// Each instance draws the whole mesh, so 10 instances of a 12-triangle box count 120; text adds
// one triangle for every three vertices.
size_t RenderFrame::triangleCount() const {
    size_t n = 0;
    for (auto& b : batches) n += b.instances.size() * b.mesh->triangleCount();
    return n + text.size() / 3;
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    environment_.skybox = Material::sky({0.28f, 0.48f, 0.86f}, {0.78f, 0.86f, 0.95f}, {0.36f, 0.34f, 0.31f});
}

void RenderSystem::stampIfCamera(VirtualCamera* v) {
    // The counter rises before it is copied, so a later activation gets a higher stamp, and
    // winningVirtualCamera() uses the stamp to settle ties.
    v->stamp_ = ++activations_;
}

// Highest priority wins, and among equals the one activated last. Null when no virtual camera is
// enabled.
VirtualCamera* RenderSystem::winningVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_)
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
            best = v;
    return best;
}

void RenderSystem::lateUpdate(float) {
    const Time& t = engine_.time();
    // Looping over a copy keeps the iteration valid if the list changes. A brain added meanwhile
    // waits for the next update, and one switched off by an earlier brain is caught by the check
    // below.
    auto brains = brains_;  // a brain's event may enable or disable cameras
    for (CameraBrain* b : brains)
        if (b->isActiveAndEnabled()) b->tick(t.deltaTime, t.unscaledDeltaTime);
}

namespace {
// A sphere-versus-frustum test in clip space on the bounding sphere of a mesh instance.
struct Frustum {
    // The xyz part is a normal pointing into the view and w is the offset, so a positive distance
    // means inside.
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& vp) {
        // glm stores columns; after the transpose m[i] is a row of the view-projection matrix. A
        // point is inside the left plane when x + w >= 0 in clip space, which is row 3 plus row 0.
        glm::mat4 m = glm::transpose(vp);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        // With unit normals the plane equation gives a true distance, which visible() can compare
        // with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // A sphere is dropped when it lies wholly behind one plane: at radius 0.5 a distance of -0.4
    // stays and -0.6 goes. Near the corners a sphere outside the view may pass, which costs a draw
    // but loses nothing.
    bool visible(glm::vec3 c, float r) const {
        for (auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// What instances must share to be drawn in one call. Colour, tint and emission are absent because
// InstanceData carries them per instance; a new material property that is not per instance has to
// be added here, or unlike materials would merge.
struct BatchKey {
    std::uint64_t mesh, texture;
    Shading shading;
    bool transparent, shadows;
    float us, vs;
    auto tie() const { return std::tie(transparent, mesh, texture, shading, shadows, us, vs); }
    bool operator<(const BatchKey& o) const { return tie() < o.tie(); }
};

// What a renderer whose model cannot be read shows: its own mesh's shape, or a 30 cm box.
MeshPtr standIn(const MeshRenderer& r) {
    return r.mesh ? r.mesh : Mesh::box(glm::vec3(0.3f));
}

// The longest axis decides, so a bounding sphere still encloses a mesh stretched along one axis.
float maxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}
}  // namespace

void RenderSystem::buildFrame(RenderFrame& f) const {
    // Clears whatever the caller's frame held, so the early return without a camera leaves an
    // empty frame with hasCamera false.
    f = RenderFrame{};
    f.screenSize = screen_;
    f.pipeline = settings_.pipeline();
    Camera* cam = Camera::main();
    f.bufferSize = settings_.bufferSize(screen_, cam && cam->allowDynamicResolution);
    if (!cam) return;

    f.hasCamera = true;
    f.view = cam->viewMatrix();
    // Cast before dividing, as 1920 / 1080 in whole numbers would be 1.
    f.projection = cam->projectionMatrix(float(screen_.x) / float(screen_.y));
    f.cameraPosition = cam->transform().position();
    f.clearColor = cam->backgroundColor;
    if (cam->clearWithSky && environment_.skybox) {
        const Material& sky = *environment_.skybox;
        float e = std::max(0.0f, sky.getFloat("_Exposure", 1));
        f.drawSky = true;
        f.skyTop = sky.skyTop * e;
        f.skyHorizon = sky.skyHorizon * e;
        f.skyGround = sky.skyGround * e;
        f.skyClouds = sky.texture;
        f.skyCloudLight = e;
    }
    f.ambientSky = environment_.ambientSky;
    f.ambientGround = environment_.ambientGround;

    // Post-processing: lower priorities first (ties in the order enabled), each by its weight.
    std::vector<PostProcessVolume*> volumes = volumes_;
    // The sort works on a copy, leaving the list in the order the volumes were enabled, which the
    // stable sort needs for ties.
    std::stable_sort(
        volumes.begin(), volumes.end(),
        [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority < b->priority; });
    for (PostProcessVolume* v : volumes) {
        float w = std::clamp(v->weight, 0.0f, 1.0f);
        // The blend starts from the neutral profile: exposure 1 at weight 0.5 gives 0.5, and a
        // later volume with exposure 0 at weight 0.5 brings that to 0.25.
        if (w > 0) f.grade = PostProcessProfile::lerp(f.grade, v->profile, w);
    }
    f.graded = !f.grade.neutral();

    // Lights: the first directional light, the nearest point lights.
    std::vector<std::pair<float, PointLightData>> points;
    for (Light* l : lights_) {
        glm::vec3 c = l->color * l->intensity;
        if (l->type == LightType::Directional) {
            if (!f.hasSun) {
                f.hasSun = true;
                f.sunDirection = glm::normalize(l->transform().forward());
                f.sunColor = c;
            }
        } else {
            glm::vec3 p = l->transform().position();
            // Sorted by distance to the edge of the light's reach, not to its centre: a light 10 m
            // away with range 8 scores 2 and goes before one 5 m away with range 1, which scores
            // 4.
            points.push_back({glm::distance(p, f.cameraPosition) - l->range, {p, l->range, c}});
        }
    }
    std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < points.size() && int(i) < f.pipeline.maxPointLights; ++i)
        f.pointLights.push_back(points[i].second);

    // Geometry, grouped into instanced batches.
    Frustum frustum(f.projection * f.view);
    // Both maps hold positions in the batch vectors rather than pointers, since a growing vector
    // moves its elements.
    std::map<BatchKey, size_t> index;
    std::map<std::pair<std::uint64_t, bool>, size_t> shadowIndex;
    auto addInstance = [&](const MeshPtr& mesh, const Material& mat, glm::vec4 tint, bool shadows,
                           const glm::mat4& model, bool moving, bool overlay) {
        ++f.objectsSeen;
        bool opaque = !mat.transparent && mat.color.a * tint.a >= 0.999f;
        // Must stay ahead of the frustum test, whose early return would otherwise drop the shadows
        // of casters out of view.
        if (shadows && opaque && mat.shading == Shading::Lit) {
            // Mesh and movement are enough for the key, as casting a shadow here takes no texture
            // or colour; the instance below gets plain fillers for those.
            auto [it, fresh] = shadowIndex.try_emplace({mesh->id(), moving}, f.shadowBatches.size());
            if (fresh) {
                DrawBatch b;
                b.mesh = mesh;
                b.moving = moving;
                f.shadowBatches.push_back(std::move(b));
            }
            f.shadowBatches[it->second].instances.push_back({model, glm::vec4(1), glm::vec4(0)});
        }
        glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1));
        // Half the diagonal of the bounds: a 2 x 1 x 2 box has a diagonal of 3 and so a radius of
        // 1.5 before scaling.
        float radius = glm::length(hi - lo) * 0.5f * maxScale(model);
        if (!frustum.visible(centre, radius)) {
            ++f.objectsCulled;
            return;
        }
        // A faded tint makes an opaque material transparent: alpha 1 with a tint alpha of 0.5
        // moves the instance into a blended batch and out of the shadow casters.
        bool transparent = mat.transparent || mat.color.a * tint.a < 0.999f;
        BatchKey key{mesh->id(),        mat.texture ? mat.texture->id() : 0,
                     mat.shading,       transparent,
                     shadows,           mat.textureScale.x,
                     mat.textureScale.y};
        auto [it, fresh] = index.try_emplace(key, f.batches.size());
        if (fresh) {
            DrawBatch b;
            b.mesh = mesh;
            b.texture = mat.texture;
            b.shading = mat.shading == Shading::Sky ? Shading::Unlit : mat.shading;
            b.transparent = transparent;
            b.castShadows = shadows;
            b.uvScale = mat.textureScale;
            f.batches.push_back(std::move(b));
        }
        DrawBatch& batch = f.batches[it->second];
        // Front to back lets early depth rejection skip hidden pixels, which is most of the
        // cost on a software rasteriser; walls and floors go last as they cover the rest, after
        // the large overlays that lie on them (trims, a fascia), which hide parts of them.
        const bool enclosing = radius > 2.5f && !overlay;
        // The added 1000 outweighs ordinary distances: a wall 4 m away scores 1004 and draws after
        // a small box at 30 m.
        float near = glm::distance(centre, f.cameraPosition) + (enclosing ? 1000.0f : 0.0f);
        // A batch is placed by its nearest instance, as its instances are drawn together.
        batch.sortKey = batch.instances.empty() ? near : std::min(batch.sortKey, near);
        batch.instances.push_back({model, mat.color * tint, glm::vec4(mat.emission, 0)});
    };

    const long frame = engine_.time().frameCount;
    // A renderer first seen counts as just moved (a box or a pack that appears is about to move),
    // unless most of the frame's renderers are new with it: a scene just loaded, whose props would
    // otherwise all be drawn as moving shadow casters for kStillFrames frames.
    size_t unseen = 0;
    for (MeshRenderer* r : meshRenderers_) unseen += !r->seen_;
    // With 3 new renderers among 100, 6 > 100 fails and they count as moving; with 60 new, 120 >
    // 100 holds and they start as still.
    const bool sceneLoaded = unseen * 2 > meshRenderers_.size();
    for (MeshRenderer* r : meshRenderers_) {
        const Model* model = r->model.empty() ? nullptr : models_.find(r->model);
        if (!model && r->model.empty() && (!r->mesh || !r->material)) continue;
        glm::mat4 m = r->transform().localToWorld();
        if (r->offset != glm::vec3(0)) m = m * glm::translate(glm::mat4(1), r->offset);
        // An exact comparison, so the slightest change of place, turn, scale or offset restarts
        // the count of still frames.
        if (!r->seen_ || m != r->lastModel_) {
            // Backdating by kStillFrames makes the test below 30 < 30, which fails, so the props
            // of a loaded scene are still from their first frame.
            r->movedFrame_ = !r->seen_ && sceneLoaded ? frame - RenderFrame::kStillFrames : frame;
            r->seen_ = true;
            r->lastModel_ = m;
        }
        const bool moving = frame - r->movedFrame_ < RenderFrame::kStillFrames;
        if (model) {
            for (const ModelPart& p : model->parts)
                addInstance(p.mesh, *p.material, r->tint, r->castShadows, m * p.local, moving, r->overlay);
        } else if (!r->model.empty()) {
            addInstance(standIn(*r), *ModelLibrary::fallbackMaterial(), glm::vec4(1), r->castShadows, m,
                        moving, r->overlay);
        } else {
            addInstance(r->mesh, *r->material, r->tint, r->castShadows, m, moving, r->overlay);
        }
    }
    // White, so a body part's own colour comes through unchanged.
    static const MaterialPtr bodyMaterial = Material::lit(glm::vec4(1));
    std::vector<HumanoidRenderer::Part> parts;
    for (HumanoidRenderer* h : humanoids_) {
        // The vector is reused between humanoids, and clearing it keeps one body's parts out of
        // the next.
        parts.clear();
        h->buildParts(parts);
        // Body parts are passed as moving every frame, with no record of their last place, so they
        // stay out of the cached shadow map.
        for (auto& p : parts) addInstance(p.mesh, *bodyMaterial, p.color, true, p.model, true, false);
    }
    // Opaque front to back, then transparent back to front.
    std::sort(f.batches.begin(), f.batches.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        return a.transparent ? a.sortKey > b.sortKey : a.sortKey < b.sortKey;
    });

    for (Outline* o : outlines_) {
        std::vector<MeshRenderer*> rs;
        o->gameObject().getComponentsInChildren(rs);
        for (MeshRenderer* r : rs) {
            // The search may return renderers that are switched off and so not drawn.
            if (!r->isActiveAndEnabled()) continue;
            glm::mat4 m = r->transform().localToWorld();
            if (r->offset != glm::vec3(0)) m = m * glm::translate(glm::mat4(1), r->offset);
            if (r->model.empty()) {
                if (r->mesh) f.outlines.push_back({r->mesh, m, o->color, o->width});
            } else if (const Model* model = models_.find(r->model)) {
                for (const ModelPart& p : model->parts)
                    f.outlines.push_back({p.mesh, m * p.local, o->color, o->width});
            } else {
                f.outlines.push_back({standIn(*r), m, o->color, o->width});
            }
        }
    }

    if (const Font* font = Font::defaultFont(); font && !texts_.empty()) {
        f.fontAtlas = font->atlas();
        for (WorldText* t : texts_) {
            if (t->text.empty() || t->color.a <= 0) continue;
            const TextLayout& lay = t->layout();
            const float size = t->drawnSize();
            glm::mat4 m = t->transform().localToWorld();
            glm::vec3 centre = glm::vec3(m[3]);
            // Uses the full width plus one em rather than half of it, because the centre here is
            // the transform's origin and an aligned text may run entirely to one side.
            if (!frustum.visible(centre, maxScale(m) * size * (lay.max.x - lay.min.x + 1))) continue;
            // A text is read looking along its forward (+Z), as a sign is hung with its forward
            // into the wall; from behind it is not drawn at all, as a printed sign would not show.
            if (glm::dot(f.cameraPosition - centre, glm::vec3(m[2])) >= 0) continue;
            // Moves the middle of the layout to the origin: bounds from -1.2 to 0.8 give 0.2, so
            // the text runs from -1 to 1.
            float dy = t->verticallyCentred ? -(lay.min.y + lay.max.y) * 0.5f : 0;
            // A negative count shows the whole text and zero shows none, which lets text be
            // revealed glyph by glyph without a new layout.
            int limit = t->maxVisibleCharacters < 0 ? int(lay.glyphs.size()) : t->maxVisibleCharacters;
            int shown = 0;
            for (const GlyphQuad& g : lay.glyphs) {
                if (shown++ >= limit) break;
                auto at = [&](float x, float y) {
                    // Layout positions are in em, so the size scales them before the transform
                    // applies.
                    return glm::vec3(m * glm::vec4(x * size, (y + dy) * size, 0, 1));
                };
                // The lower corners take the larger v, as v runs down the atlas while y runs up
                // the text.
                TextVertex a{at(g.min.x, g.min.y), {g.uvMin.x, g.uvMax.y}, t->color};
                TextVertex b{at(g.max.x, g.min.y), {g.uvMax.x, g.uvMax.y}, t->color};
                TextVertex c{at(g.max.x, g.max.y), {g.uvMax.x, g.uvMin.y}, t->color};
                TextVertex d{at(g.min.x, g.max.y), {g.uvMin.x, g.uvMin.y}, t->color};
                // Wound like meshes about the normal that faces the reader, so the GPU culls the
                // back as it does for every mesh.
                f.text.insert(f.text.end(), {a, c, b, a, d, c});
            }
        }
    }
}

}  // namespace qm
