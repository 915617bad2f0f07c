/*
 * Keeps one value within its limits and shows it through the anchors of the fill and handle.
 * Changes to the value, the limits or the rounding all go through apply, which constrains, stores,
 * redraws and then notifies. Pointer input becomes a fraction of the slide area and joins the same
 * path through setNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace qm::ui {

float Slider::constrain(float v) const {
    // NaN fails every comparison, so the clamp below would let it through.
    if (std::isnan(v)) v = min_;
    // The limits are set one at a time and may be reversed for a while; std::clamp needs the lower
    // one first.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}

void Slider::apply(float v, bool notify) {
    v = constrain(v);
    bool changed = v != value_;
    value_ = v;
    // Stored and redrawn before the event, so a listener that reads the slider sees the new state.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) {
    apply(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    apply(v, false);
}

void Slider::setMinValue(float v) {
    min_ = v;
    apply(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    // Applies the old value to the new range: a value of 8 with a new maximum of 5 becomes 5 and
    // notifies.
    apply(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    apply(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide zero by zero.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (Element* f = fillRect.get()) {
        f->anchorMin = {0, 0};
        f->anchorMax = {1, 1};
        if (reverse)
            f->anchorMin[axis] = 1 - n;
        else
            f->anchorMax[axis] = n;
    }
    if (Element* h = handleRect.get()) {
        h->anchorMin = {0, 0};
        h->anchorMax = {1, 1};
        // Both anchors meet in one point along the axis. At n = 0.25 a right-to-left slider puts
        // them at 0.75.
        h->anchorMin[axis] = h->anchorMax[axis] = reverse ? 1 - n : n;
    }
}

void Slider::setFromPointer(glm::vec2 pos) {
    Element* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring against that parent lets the
    // handle follow the pointer. The fill's parent and then the slider itself are the fallbacks.
    if (Element* h = handleRect.get()) area = h->parentElement();
    if (!area)
        if (Element* f = fillRect.get()) area = f->parentElement();
    if (!area) area = &element();
    RectF r = area->screenRect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    // Measured from the bottom edge: top 100, height 200 and pointer at 150 give (300 - 150) / 200
    // = 0.75.
    float n = vertical ? (r.height > 0 ? (r.y + r.height - pos.y) / r.height : 0)  // screen y grows downwards
                       : (r.width > 0 ? (pos.x - r.x) / r.width : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::pointerDown(const PointerEvent& e) {
    Interactive::pointerDown(e);
    setFromPointer(e.position);
}

void Slider::drag(const PointerEvent& e) {
    if (isInteractable()) setFromPointer(e.position);
}

}  // namespace qm::ui
