#pragma once
// Lays the active children of its element out in rows of `columns` cells, in sibling order from
// the top left, and grows the element's height to hold them (a scroll view's content keeps its
// width and scrolls over the rows). A child that leaves or joins the list, or is hidden, closes
// or opens its gap at the next frame.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace qm::ui {

class GridLayout : public Component {
public:
    int columns = 3;
    glm::vec2 cellSize{200.0f, 200.0f};
    glm::vec2 spacing{20.0f, 20.0f};
    glm::vec2 padding{20.0f, 20.0f};  // left/right and top/bottom margins

    // Places the children now (also run after every frame's updates).
    void arrange();

protected:
    void lateUpdate() override;
};

}  // namespace qm::ui
