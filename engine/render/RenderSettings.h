#pragma once
// Render settings: the quality level (0 low, 1 medium, 2 high), the active render-pipeline
// settings (render scale, MSAA, shadows, point-light count), dynamic-resolution buffer factors
// and the batcher switch. Only this class decides what a quality level changes.
#include <string>

#include <glm/glm.hpp>

namespace qm {

struct RenderPipelineAsset {
    std::string name;
    float renderScale = 1;     // 3D is drawn at screen size x this, then scaled up
    int msaaSamples = 1;       // 1 = off
    int shadowResolution = 0;  // shadow map side in pixels; 0 = no shadows
    int maxPointLights = 4;
};

class RenderSettings {
public:
    static constexpr int kQualityLevels = 3;
    static RenderPipelineAsset qualityPreset(int level);  // the built-in asset of a level
    static const char* qualityName(int level);            // "Low", "Medium", "High"

    int qualityLevel() const { return quality_; }
    // Also makes the level's built-in asset active (keeping the current render scale).
    void setQualityLevel(int level);

    const RenderPipelineAsset& pipeline() const { return pipeline_; }
    void setPipeline(const RenderPipelineAsset& asset);

    float renderScale() const { return pipeline_.renderScale; }
    void setRenderScale(float scale);  // clamped to 0.1 .. 2

    // Dynamic resolution: cameras that allow it draw into buffers shrunk by these factors.
    void resizeBuffers(float widthFactor, float heightFactor);  // each clamped to 0.1 .. 1
    glm::vec2 bufferFactors() const { return factors_; }

    // Pixel size of the 3D colour buffer for a screen, at least 1 x 1.
    glm::ivec2 bufferSize(glm::ivec2 screen, bool dynamicResolution) const;
    // While a panel covers the view (SceneBackdrop), the scene behind it is drawn at this share
    // of the buffer a side: hidden but for the margins, and soft there like a menu's backdrop.
    static constexpr float kBackdropScale = 0.5f;
    void holdBackdrop(bool held) { backdropHolders_ += held ? 1 : (backdropHolders_ > 0 ? -1 : 0); }
    bool backdrop() const { return backdropHolders_ > 0; }

    // Kept for the settings code that switches it; our renderer always batches.
    bool srpBatcher = true;

private:
    int quality_ = 2;
    RenderPipelineAsset pipeline_ = qualityPreset(2);
    glm::vec2 factors_{1, 1};
    int backdropHolders_ = 0;
};

}  // namespace qm
