/*
 * Maps a pointer position inside the element to a hue and brightness, stores the colour, updates
 * the preview and then raises the event. Press and drag share pickAt.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Element.h"

namespace qm::ui {

glm::vec4 ColorPicker::hsv(float hue, float s, float v) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    // Rounding can bring h to exactly 6 for a tiny negative hue, hence the cap at 5.
    const int sector = std::min(int(h), 5);
    const float f = h - float(sector);
    // Hue 0.25 at full s and v gives sector 1 and f 0.5, so q is 0.5 and the colour is (0.5, 1,
    // 0).
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

glm::vec4 ColorPicker::colorAt(float u, float v) {
    u = std::clamp(std::isfinite(u) ? u : 0.0f, 0.0f, 1.0f);
    v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    // u = 1 is red again: keep the right edge reachable as the last hue before it.
    return hsv(std::min(u, 0.999f), 1.0f, 1.0f - v * (1.0f - kMinValue));
}

void ColorPicker::setColor(glm::vec4 c) {
    color_ = c;
    if (Image* p = preview.get()) p->color = c;
}

void ColorPicker::pickAt(glm::vec2 pos) {
    RectF r = element().screenRect();
    // An empty rectangle would mean dividing by zero below.
    if (r.empty()) return;
    glm::vec4 c = colorAt((pos.x - r.x) / r.width, (pos.y - r.y) / r.height);
    // Dragging without a change of colour raises no event.
    if (c == color_) return;
    setColor(c);
    onValueChanged.invoke(c);
}

void ColorPicker::pointerDown(const PointerEvent& e) {
    Interactive::pointerDown(e);
    if (isInteractable()) pickAt(e.position);
}

void ColorPicker::drag(const PointerEvent& e) {
    if (isInteractable()) pickAt(e.position);
}

}  // namespace qm::ui
