#pragma once
// Keeps its element at a width/height ratio (the promotion picture is 1.8 on phones, 1.0 on
// tablets). Applied whenever the element is laid out.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace qm::ui {

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class RatioFitter : public Component {
public:
    AspectMode mode = AspectMode::FitInParent;
    float aspectRatio = 1.0f;  // width / height

    // Adjusts the element's anchors and size for a parent of `parentSize` (canvas units).
    void fit(glm::vec2 parentSize);
};

}  // namespace qm::ui
