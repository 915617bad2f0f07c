#pragma once
// Something a drawer paints on its element's rectangle: an Image or a Text. The colour drawn is
// color x tint x the alpha of the canvas groups above it; `tint` belongs to the control that uses
// this graphic as its target (pressed, disabled), so game code can own `color`.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qm::ui {

class Element;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    // Catches pointers (and so blocks what lies behind it) even when fully transparent.
    bool raycastTarget = true;

    Element& element();
};

}  // namespace qm::ui
