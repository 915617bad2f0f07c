/*
 * Finds the graphic's rectangle on request, adding an Element if missing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Element.h"

namespace qm::ui {

Element& Graphic::element() {
    return Element::of(gameObject());
}

}  // namespace qm::ui
