/*
 * Recomputes the whole grid from the active children on each pass, then sets the element's own
 * height from the number of rows. Nothing is kept between passes.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Element.h"

namespace qm::ui {

void GridLayout::lateUpdate() {
    arrange();
}

void GridLayout::arrange() {
    // At least one column, since cols divides below.
    const int cols = std::max(1, columns);
    Element& self = Element::of(gameObject());
    const float width = self.size().x;
    // The rows are centred across the element's width.
    const float rowWidth = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
    // With three 200 wide cells and 20 spacing a row is 640 wide: an 800 wide element starts it at
    // 80, a 600 wide one falls back to the padding.
    const float left = std::max(padding.x, (width - rowWidth) * 0.5f);
    int n = 0;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        const int row = n / cols, col = n % cols;
        Element& e = Element::of(o);
        e.anchorMin = e.anchorMax = {0, 1};
        e.pivot = {0.5f, 0.5f};
        e.sizeDelta = cellSize;
        e.setAnchoredPosition({left + float(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                               -(padding.y + float(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)});
        ++n;
    }
    // Rounds up: 7 children in 3 columns make 3 rows, none make 0.
    const int rows = (n + cols - 1) / cols;
    const float height = 2 * padding.y + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
    // Only the height is ours: the content's anchors decide its width.
    self.sizeDelta.y = height;
}

}  // namespace qm::ui
