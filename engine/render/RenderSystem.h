#pragma once
// The rendering service. It keeps the lists of enabled render components, the render settings,
// the environment (sky material, ambient light) and the screen size; in lateUpdate it runs the
// camera brains; buildFrame() turns the scene into a RenderFrame. It has no GPU code: a window
// build hands the frame to the GL backend, headless runs never draw (the null path).
#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"
#include "engine/render/Material.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"

namespace qm {

class Engine;
class MeshRenderer;
class Light;
class Outline;
class WorldText;
class Camera;
class VirtualCamera;
class CameraBrain;
class HumanoidRenderer;
class PostProcessVolume;

struct RenderEnvironment {
    MaterialPtr skybox;  // Shading::Sky; its "_Exposure" scales the sky
    glm::vec3 ambientSky{0.45f, 0.47f, 0.52f};
    glm::vec3 ambientGround{0.28f, 0.26f, 0.24f};
};

class RenderSystem : public System {
public:
    explicit RenderSystem(Engine& engine);

    RenderSettings& settings() { return settings_; }
    RenderEnvironment& environment() { return environment_; }

    // Drawable size in pixels: the window's, or 1280 x 720 headless unless a test sets it.
    glm::ivec2 screenSize() const { return screen_; }
    void setScreenSize(glm::ivec2 size) { screen_ = glm::max(size, glm::ivec2(1)); }

    void lateUpdate(float dt) override;
    // Fills `frame` for the main camera (cleared first). Without a camera only sizes are set.
    void buildFrame(RenderFrame& frame) const;

    // Registration by the components themselves (onEnable / onDisable).
    template <class T>
    void add(T* c) {
        list<T>().push_back(c);
        stampIfCamera(c);
    }
    template <class T>
    void remove(T* c) {
        std::erase(list<T>(), c);
    }
    template <class T>
    const std::vector<T*>& all() const {
        return const_cast<RenderSystem*>(this)->list<T>();
    }

    // The models renderers name, read as frames first need them.
    ModelLibrary& models() const { return models_; }

    // The live virtual camera with the highest priority (latest activation on ties), or null.
    VirtualCamera* winningVirtualCamera() const;

private:
    template <class T>
    std::vector<T*>& list();
    template <class T>
    void stampIfCamera(T*) {}
    void stampIfCamera(VirtualCamera* v);

    Engine& engine_;
    RenderSettings settings_;
    RenderEnvironment environment_;
    glm::ivec2 screen_{1280, 720};
    long activations_ = 0;
    mutable ModelLibrary models_;  // a cache filled while building frames

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Light*> lights_;
    std::vector<Outline*> outlines_;
    std::vector<WorldText*> texts_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<HumanoidRenderer*> humanoids_;
    std::vector<PostProcessVolume*> volumes_;
};

template <>
inline std::vector<MeshRenderer*>& RenderSystem::list<MeshRenderer>() {
    return meshRenderers_;
}
template <>
inline std::vector<Light*>& RenderSystem::list<Light>() {
    return lights_;
}
template <>
inline std::vector<Outline*>& RenderSystem::list<Outline>() {
    return outlines_;
}
template <>
inline std::vector<WorldText*>& RenderSystem::list<WorldText>() {
    return texts_;
}
template <>
inline std::vector<Camera*>& RenderSystem::list<Camera>() {
    return cameras_;
}
template <>
inline std::vector<VirtualCamera*>& RenderSystem::list<VirtualCamera>() {
    return virtualCameras_;
}
template <>
inline std::vector<CameraBrain*>& RenderSystem::list<CameraBrain>() {
    return brains_;
}
template <>
inline std::vector<HumanoidRenderer*>& RenderSystem::list<HumanoidRenderer>() {
    return humanoids_;
}
template <>
inline std::vector<PostProcessVolume*>& RenderSystem::list<PostProcessVolume>() {
    return volumes_;
}

}  // namespace qm
