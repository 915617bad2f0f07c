#pragma once
// A full-screen post-processing volume: a colour grade and a vignette laid over the 3D image
// with a weight (0 = no effect, 1 = the whole profile). Volumes blend in priority order, each
// mixing the grade so far toward its profile by its weight; `weight` is a plain field, so a
// tween (or a timeline) fades it. The UI is never graded.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace qm {

struct PostProcessProfile {
    float exposure = 0;    // stops: +1 doubles the light
    float contrast = 0;    // -1 .. 1 around mid grey
    float saturation = 0;  // -1 (grey) .. 1 (twice as vivid)
    glm::vec3 colorFilter{1};
    float vignette = 0;  // 0 .. 1: how dark the corners go toward vignetteColor
    glm::vec3 vignetteColor{0};

    // The neutral profile leaves every pixel as it is.
    bool neutral() const;
    static PostProcessProfile lerp(const PostProcessProfile& a, const PostProcessProfile& b, float t);
    // The exposure, filter, saturation and contrast steps are together one affine map of the
    // colour: colorMatrix() * c + colorOffset(). Made once per frame, so a pixel pays one
    // matrix multiply instead of each step (on a software rasteriser that is CPU time per pixel).
    glm::mat3 colorMatrix() const;
    glm::vec3 colorOffset() const;
    // One pixel through the grade: `uv` is its place on screen (0..1), `aspect` width / height.
    // The GL backend's programs compute the same as they draw each pixel.
    glm::vec3 apply(glm::vec3 color, glm::vec2 uv, float aspect) const;
};

class PostProcessVolume : public Component {
public:
    PostProcessProfile profile;
    float weight = 1;  // clamped to 0..1 when blended
    int priority = 0;  // higher blends later, over lower ones

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm
