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

glm::mat3 PostProcessProfile::colorMatrix() const {
    // c * 2^exposure * filter, then mixed away from its luma by 1 + saturation (luma + (c - luma)
    // * (1 + s)), then stretched about mid grey by 1 + contrast; columns are the inputs (glm).
    const glm::vec3 lumaWeights(0.2126f, 0.7152f, 0.0722f);
    glm::mat3 saturate =
        (1.0f + saturation) * glm::mat3(1.0f) - saturation * glm::outerProduct(glm::vec3(1.0f), lumaWeights);
    glm::mat3 expose(1.0f);
    for (int i = 0; i < 3; ++i) expose[i][i] = std::exp2(exposure) * colorFilter[i];
    return (1.0f + contrast) * saturate * expose;
}

glm::vec3 PostProcessProfile::colorOffset() const {
    return glm::vec3(-0.5f * contrast);  // (c - 0.5) * (1 + k) + 0.5 = (1 + k) c - 0.5 k
}

glm::vec3 PostProcessProfile::apply(glm::vec3 c, glm::vec2 uv, float aspect) const {
    c = colorMatrix() * c + colorOffset();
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
