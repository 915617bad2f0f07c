#include "engine/ui/Button.h"

namespace qm::ui {

void Button::pointerClick(const PointerEvent&) {
    if (isInteractable()) onClick.invoke();
}

}  // namespace qm::ui
