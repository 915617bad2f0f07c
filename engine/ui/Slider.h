#pragma once
// A value between a minimum and a maximum, set by dragging along the slider or from code.
// Setting the value (or a new range) clamps it, rounds it when `wholeNumbers()` is set, and
// notifies onValueChanged once, only when the stored value actually changed.
// The fill and handle elements, when given, are re-anchored to show the value.
#include "engine/core/Object.h"
#include "engine/ui/Element.h"
#include "engine/ui/Interactive.h"

namespace qm::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Interactive {
public:
    Event<float> onValueChanged;
    Ref<Element> fillRect;
    Ref<Element> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    // 0..1 along the range.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void pointerDown(const PointerEvent& e) override;
    bool wantsDrag() const override { return true; }
    void drag(const PointerEvent& e) override;

    void updateVisuals();

private:
    float constrain(float v) const;
    void apply(float v, bool notify);
    void setFromPointer(glm::vec2 pos);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace qm::ui
