/*
 * Rewrites an element's sizeDelta, and in the parent modes its anchors, to hold the ratio.
 * Element::syncLayout() calls fit() before reading those values, so calling size() or
 * setAnchoredPosition() on the element from here would recurse.
 */
#include "engine/ui/RatioFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Element.h"

namespace qm::ui {

void RatioFitter::fit(glm::vec2 parentSize) {
    if (!enabled() || aspectRatio <= 0) return;
    Element& e = Element::of(gameObject());
    glm::vec2 span = parentSize * (e.anchorMax - e.anchorMin);
    glm::vec2 size = span + e.sizeDelta;
    switch (mode) {
        case AspectMode::WidthControlsHeight:
            // With width 180, ratio 1.8 and a vertical span of 40, the delta is 60 and the height
            // 100.
            e.sizeDelta.y = size.x / aspectRatio - span.y;
            break;
        case AspectMode::HeightControlsWidth:
            e.sizeDelta.x = size.y * aspectRatio - span.x;
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (parentSize.x <= 0 || parentSize.y <= 0) return;
            float w = parentSize.x, h = parentSize.x / aspectRatio;
            bool tooTall = h > parentSize.y;
            // In an 800 x 600 parent at ratio 1, full width gives 800 x 800: fitting shrinks it to
            // 600 x 600, enveloping keeps it.
            if (mode == AspectMode::FitInParent ? tooTall : !tooTall) {
                h = parentSize.y;
                w = parentSize.y * aspectRatio;
            }
            e.anchorMin = {0, 0};
            e.anchorMax = {1, 1};
            e.sizeDelta = glm::vec2(w, h) - parentSize;
            break;
        }
    }
}

}  // namespace qm::ui
