/*
 * Turns quality levels and requested settings into values the renderer can use, and works out the
 * 3D buffer size from them. Out-of-range numbers are clamped on the way in, so bufferSize() can
 * multiply the stored factors unchecked.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace qm {

RenderPipelineAsset RenderSettings::qualityPreset(int level) {
    // Chosen for a software rasteriser as much as for a phone: shadows cost one depth pass,
    // MSAA multiplies fill cost.
    switch (std::clamp(level, 0, kQualityLevels - 1)) {
        case 0:
            return {"Low", 1.0f, 1, 0, 2};
        case 1:
            return {"Medium", 1.0f, 1, 1024, 4};
        default:
            return {"High", 1.0f, 2, 2048, 8};
    }
}

const char* RenderSettings::qualityName(int level) {
    static const char* names[] = {"Low", "Medium", "High"};
    return names[std::clamp(level, 0, kQualityLevels - 1)];
}

void RenderSettings::setQualityLevel(int level) {
    quality_ = std::clamp(level, 0, kQualityLevels - 1);
    // The preset carries a render scale of its own, so the current one is saved and put back.
    float scale = pipeline_.renderScale;
    pipeline_ = qualityPreset(quality_);
    pipeline_.renderScale = scale;
}

void RenderSettings::setPipeline(const RenderPipelineAsset& asset) {
    pipeline_ = asset;
    // Goes through the setter because it also handles values that are not finite.
    setRenderScale(asset.renderScale);
    pipeline_.msaaSamples = std::clamp(asset.msaaSamples, 1, 8);
    pipeline_.maxPointLights = std::clamp(asset.maxPointLights, 0, 8);
    pipeline_.shadowResolution = std::clamp(asset.shadowResolution, 0, 4096);
}

void RenderSettings::setRenderScale(float scale) {
    // std::clamp would let a NaN through, hence the separate test.
    pipeline_.renderScale = std::isfinite(scale) ? std::clamp(scale, 0.1f, 2.0f) : 1.0f;
}

void RenderSettings::resizeBuffers(float w, float h) {
    auto clampFactor = [](float f) { return std::isfinite(f) ? std::clamp(f, 0.1f, 1.0f) : 1.0f; };
    factors_ = {clampFactor(w), clampFactor(h)};
}

glm::ivec2 RenderSettings::bufferSize(glm::ivec2 screen, bool dynamic) const {
    glm::vec2 s = glm::vec2(glm::max(screen, glm::ivec2(1))) * pipeline_.renderScale;
    if (dynamic) s *= factors_;
    if (backdrop()) s *= kBackdropScale;
    // A 1920 x 1080 screen at scale 0.5 gives 960 x 540, and 480 x 270 behind a backdrop. The last
    // max catches sizes that round to zero.
    return glm::max(glm::ivec2(glm::round(s)), glm::ivec2(1));
}

}  // namespace qm
