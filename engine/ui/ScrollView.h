#pragma once
// A viewport onto a larger content element, moved by dragging or the mouse wheel and clamped so
// the content never leaves a gap (content smaller than the viewport stays at its top-left).
// Normalised positions: vertical 1 = top, 0 = bottom; horizontal 0 = left, 1 = right.
#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Element.h"
#include "engine/ui/Interactive.h"

namespace qm::ui {

class ScrollView : public Interactive {
public:
    Ref<Element> content;
    Ref<Element> viewport;  // none: this element
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch
    Event<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 n);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float n);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float n);
    // The content's anchored position, the scroll offset drawers may want to show.
    glm::vec2 scrollOffset() const;
    // Moves the content by `delta` canvas units (positive y moves it up), then clamps.
    void scrollBy(glm::vec2 delta);

    bool wantsDrag() const override { return true; }
    void drag(const PointerEvent& e) override;
    bool wantsScroll() const override { return true; }
    void scroll(float notches) override;

private:
    Element& view();
    // Content extent relative to the viewport's rectangle, both in the content's parent units.
    struct Extent {
        glm::vec2 contentMin, contentMax, viewMin, viewMax;
    };
    bool extent(Extent& out);
    void clampContent();
};

}  // namespace qm::ui
