#pragma once
// A push button. onClick fires when a press is released over the button and the button is
// usable. Scene builders wire it with onClick.bindPersistent; run-time code replaces its own
// bindings with onClick.removeAllListeners() + addListener(), which keeps the persistent ones.
#include "engine/ui/Interactive.h"

namespace qm::ui {

class Button : public Interactive {
public:
    Event<> onClick;

    void pointerClick(const PointerEvent& e) override;
};

}  // namespace qm::ui
