#include "game/gameplay/Footsteps.h"

#include <glm/glm.hpp>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/MusicManager.h"

namespace qm {

void Footsteps::start() {
    last_ = transform().position();
}

void Footsteps::update() {
    const glm::vec3 now = transform().position();
    const glm::vec3 moved = now - last_;
    last_ = now;
    const float across = glm::length(glm::vec2(moved.x, moved.z));
    const FirstPersonController* fp = gameObject().getComponent<FirstPersonController>();
    if (across > kTeleport || (fp && !fp->grounded())) {
        travelled_ = 0;
        return;
    }
    // Set off again after a stand, the first step comes half a stride in. (A frame without a
    // physics step moves nothing, so only a longer stand counts.)
    if (across == 0) {
        still_ += engine().time().deltaTime;
        if (still_ >= kStand) travelled_ = kStride / 2;
        return;
    }
    still_ = 0;
    travelled_ += across;
    if (travelled_ < kStride) return;
    travelled_ -= kStride;
    MusicManager::Sound(steps_++ % 2 ? &MusicManager::footstep2 : &MusicManager::footstep1);
}

}  // namespace qm
