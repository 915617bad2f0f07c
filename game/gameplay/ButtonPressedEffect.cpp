#include "game/gameplay/ButtonPressedEffect.h"

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interactive.h"

namespace qm {

namespace {
// Only this effect's own tween is replaced: other tweens of the button (moves, fades) go on.
std::string pressId(const ButtonPressedEffect& e) {
    return "ButtonPressedEffect:" + std::to_string(reinterpret_cast<std::uintptr_t>(&e));
}
}  // namespace

void ButtonPressedEffect::awake() {
    auto* control = gameObject().getComponent<ui::Interactive>();
    if (!control) return;
    Ref<ButtonPressedEffect> self = this;
    control->onPointerDown.bindPersistent([self] {
        if (ButtonPressedEffect* e = self.get()) e->ScaleTo(kPressedScale);
    });
    control->onPointerUp.bindPersistent([self] {
        if (ButtonPressedEffect* e = self.get()) e->ScaleTo(1);
    });
}

void ButtonPressedEffect::ScaleTo(float s) {
    if (!isActiveAndEnabled()) return;
    auto& tw = engine().service<Tweens>();
    tw.kill(pressId(*this));
    tw.scaleTo(transform(), s, kSeconds).setRealTime().setId(pressId(*this));
}

// A button hidden mid-press comes back at its full size.
void ButtonPressedEffect::onDisable() {
    engine().service<Tweens>().kill(pressId(*this));
    transform().localScale = glm::vec3(1);
}

}  // namespace qm
