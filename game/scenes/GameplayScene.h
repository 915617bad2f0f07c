#pragma once
// The "Gameplay" scene: the furnished shop room with its door to the street, the counter and
// computer desk, reserved furniture spots, lights, loose delivery boxes, the player with camera
// and controller, and the HUD.
#include "engine/core/Engine.h"

namespace qm {

inline constexpr const char* kGameplaySceneName = "Gameplay";

void registerGameplayScene(Engine& engine);
// Builds the scene's content into `scene` (used by the registered builder and by tests).
void buildGameplayScene(Scene& scene);

}  // namespace qm
