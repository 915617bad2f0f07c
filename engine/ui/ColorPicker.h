#pragma once
// A colour picker: pressing or dragging over its rectangle picks a colour, the hue running
// left to right (red, yellow, green, cyan, blue, magenta, back to red) and the brightness from
// full at the top to kMinValue at the bottom, always fully saturated and opaque. The look (a
// hue band) is the builder's; `preview`, when given, shows the picked colour.
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interactive.h"

namespace qm::ui {

class ColorPicker : public Interactive {
public:
    static constexpr float kMinValue = 0.25f;

    Event<glm::vec4> onValueChanged;
    Ref<Image> preview;

    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 c);  // shows it; no event
    // The colour at a point of the rectangle: u, v in 0..1 from its top-left corner.
    static glm::vec4 colorAt(float u, float v);
    static glm::vec4 hsv(float hue, float saturation, float value);  // hue in 0..1

    void pointerDown(const PointerEvent& e) override;
    bool wantsDrag() const override { return true; }
    void drag(const PointerEvent& e) override;

private:
    void pickAt(glm::vec2 pos);
    glm::vec4 color_{1, 1, 1, 1};
};

}  // namespace qm::ui
