#include "engine/render/PostProcessVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace qm {

bool PostProcessProfile::neutral() const {
    return exposure == 0 && contrast == 0 && saturation == 0 && colorFilter == glm::vec3(1) && vignette == 0;
}

PostProcessProfile PostProcessProfile::lerp(const PostProcessProfile& a, const PostProcessProfile& b,
                                            float t) {
    PostProcessProfile p;
    p.exposure = glm::mix(a.exposure, b.exposure, t);
    p.contrast = glm::mix(a.contrast, b.contrast, t);
    p.saturation = glm::mix(a.saturation, b.saturation, t);
    p.colorFilter = glm::mix(a.colorFilter, b.colorFilter, t);
    p.vignette = glm::mix(a.vignette, b.vignette, t);
    // The colour of a vignette that is not there yet is the incoming one (no fade through black).
    p.vignetteColor = a.vignette > 0 ? glm::mix(a.vignetteColor, b.vignetteColor, t) : b.vignetteColor;
    return p;
}

glm::vec3 PostProcessProfile::apply(glm::vec3 c, glm::vec2 uv, float aspect) const {
    c *= std::exp2(exposure) * colorFilter;
    float luma = glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
    c = glm::mix(glm::vec3(luma), c, 1.0f + saturation);
    c = (c - 0.5f) * (1.0f + contrast) + 0.5f;
    glm::vec2 d = (uv - 0.5f) * glm::vec2(aspect, 1.0f);
    float r = glm::length(d) / glm::length(glm::vec2(aspect, 1.0f) * 0.5f);  // 1 in the corners
    float v = vignette * glm::smoothstep(0.35f, 1.0f, r);
    c = glm::mix(c, vignetteColor, v);
    return glm::clamp(c, 0.0f, 1.0f);
}

void PostProcessVolume::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void PostProcessVolume::onDisable() {
    if (auto* rs = engine().findService<RenderSystem>()) rs->remove(this);
}

}  // namespace qm
