#pragma once
// Fades and gates a whole subtree: alphas multiply down the tree; `interactable` false makes
// every control below unusable; `blocksRaycasts` false lets pointers pass through the subtree to
// whatever lies behind it. Both switches act at once, independently of a running alpha tween.
#include "engine/core/Component.h"

namespace qm::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace qm::ui
