/*
 * Turns drags, wheel notches and normalised positions into shifts of the content's anchored
 * position. All edges are measured from the viewport's pivot, in the units of the content's
 * parent. A scroll or a newly set position first moves the content freely, then clampContent pulls
 * it back to the edges. Only after that is the result compared with the starting position, so
 * listeners hear about real movement and not about attempts.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace qm::ui {

Element& ScrollView::view() {
    Element* v = viewport.get();
    return v ? *v : element();
}

// Works when the content is a direct child of the viewport (the usual layout).
bool ScrollView::extent(Extent& out) {
    Element* c = content.get();
    if (!c) return false;
    Element& v = view();
    glm::vec2 vs = v.size();
    glm::vec2 cs = c->size();
    glm::vec2 pivotLocal =
        glm::vec2(c->transform().localPosition);  // content pivot from the viewport's pivot
    // The viewport's pivot is the origin: a view 400 high with pivot.y 0.5 spans -200 to 200.
    out.viewMin = -v.pivot * vs;
    out.viewMax = out.viewMin + vs;
    out.contentMin = pivotLocal - c->pivot * cs;
    out.contentMax = out.contentMin + cs;
    return true;
}

glm::vec2 ScrollView::normalizedPosition() {
    Extent e;
    // Without content the answer is top-left, the same as for content that fits entirely in the
    // view.
    if (!extent(e)) return {0, 1};
    glm::vec2 n;
    for (int a = 0; a < 2; ++a) {
        // `hidden` is the length that does not fit. Content from -800 to 200 in a view from -200
        // to 200 hides 600, and (-200 + 800) / 600 = 1, the top.
        float hidden = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
        n[a] = hidden <= 0 ? (a == 0 ? 0.0f : 1.0f)
                           : std::clamp((e.viewMin[a] - e.contentMin[a]) / hidden, 0.0f, 1.0f);
    }
    return n;
}

void ScrollView::setNormalizedPosition(glm::vec2 n) {
    Extent e;
    Element* c = content.get();
    if (!c || !extent(e)) return;
    glm::vec2 shift(0.0f);
    for (int a = 0; a < 2; ++a) {
        float hidden = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
        if (hidden <= 0) continue;
        // The formula of normalizedPosition() solved for contentMin. An axis with nothing hidden
        // keeps a zero shift, which also avoids moving content that fits.
        float wantMin = e.viewMin[a] - std::clamp(n[a], 0.0f, 1.0f) * hidden;
        shift[a] = wantMin - e.contentMin[a];
    }
    glm::vec2 before = c->anchoredPosition();
    c->setAnchoredPosition(before + shift);
    clampContent();
    if (c->anchoredPosition() != before) onValueChanged.invoke(normalizedPosition());
}

void ScrollView::setVerticalNormalizedPosition(float n) {
    // Passes the current value of the other axis back in, so that only this axis is meant to move.
    setNormalizedPosition({horizontalNormalizedPosition(), n});
}
void ScrollView::setHorizontalNormalizedPosition(float n) {
    setNormalizedPosition({n, verticalNormalizedPosition()});
}

glm::vec2 ScrollView::scrollOffset() const {
    Element* c = content.get();
    return c ? c->anchoredPosition() : glm::vec2(0.0f);
}

void ScrollView::clampContent() {
    Extent e;
    Element* c = content.get();
    if (!c || !extent(e)) return;
    glm::vec2 shift(0.0f);
    for (int a = 0; a < 2; ++a) {
        float hidden = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
        if (hidden <= 0) {
            // Smaller than the view: left edge to the left, top edge to the top.
            shift[a] = a == 0 ? e.viewMin[a] - e.contentMin[a] : e.viewMax[a] - e.contentMax[a];
        } else if (e.contentMin[a] > e.viewMin[a]) {
            shift[a] = e.viewMin[a] - e.contentMin[a];
        } else if (e.contentMax[a] < e.viewMax[a]) {
            shift[a] = e.viewMax[a] - e.contentMax[a];
        }
    }
    if (shift != glm::vec2(0.0f)) c->setAnchoredPosition(c->anchoredPosition() + shift);
}

void ScrollView::scrollBy(glm::vec2 delta) {
    Element* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    glm::vec2 before = c->anchoredPosition();
    c->setAnchoredPosition(before + delta);
    clampContent();
    // Compared after clamping: pushing further against an edge ends where it began and raises no
    // event.
    if (c->anchoredPosition() != before) onValueChanged.invoke(normalizedPosition());
}

void ScrollView::drag(const PointerEvent& e) {
    float px = view().pixelScale();
    if (px <= 0) return;
    // Pointer deltas are in pixels, so 30 pixels at a scale of 1.5 move the content by 20 canvas
    // units.
    scrollBy({e.delta.x / px, -e.delta.y / px});  // screen y grows downwards, canvas y upwards
}

void ScrollView::scroll(float notches) {
    // A wheel turned away from the user (positive) shows what lies above.
    scrollBy({0.0f, -notches * scrollSensitivity});
}

}  // namespace qm::ui
