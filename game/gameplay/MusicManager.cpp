#include "game/gameplay/MusicManager.h"

namespace qm {

namespace {
MusicManager* gInstance = nullptr;
}

MusicManager* MusicManager::Instance() { return gInstance; }

void MusicManager::awake() { gInstance = this; }

void MusicManager::onDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void MusicManager::BtnClickSound() { PlayOneShot(btnClick_SFX); }

void MusicManager::PlayOneShot(const std::string& clip) {
    ++oneShots_;
    last_ = clip;
}

void MusicManager::Clock_Tic_Tic(bool status) { clockMuted = status; }

}  // namespace qm
