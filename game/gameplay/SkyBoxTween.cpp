/*
 * Animates one float of the sky material that GameManager holds, so the value outlives this
 * object. Enabling and disabling both kill the running tween first, by an id built from the
 * object.
 */
#include "game/gameplay/SkyBoxTween.h"

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"

namespace qm {

namespace {
constexpr const char* kProperty = "_Exposure";
// The address keeps ids of different live objects apart, so one never kills another's fade.
std::string tweenId(const GameObject& o) {
    return "SkyBoxTween:" + std::to_string(reinterpret_cast<std::uintptr_t>(&o));
}
}  // namespace

void SkyBoxTween::onEnable() {
    GameManager* gm = GameManager::Instance();
    MaterialPtr sky = gm ? gm->skyboxMat : nullptr;
    if (!sky) return;
    auto& tw = engine().service<Tweens>();
    tw.kill(tweenId(gameObject()));
    // Starts from the current exposure, so a fade cut short goes on from where it stopped.
    tw.value(sky->getFloat(kProperty, 1), kExposure, duration, [sky](float v) {
          sky->setFloat(kProperty, v);
      }).setId(tweenId(gameObject()));
}

void SkyBoxTween::onDisable() {
    engine().service<Tweens>().kill(tweenId(gameObject()));
    if (PrefKeys::tutorialDone()) return;
    GameManager* gm = GameManager::Instance();
    if (MaterialPtr sky = gm ? gm->skyboxMat : nullptr) sky->setFloat(kProperty, 0);
}

}  // namespace qm
