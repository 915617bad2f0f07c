#pragma once
// The "Gameplay" scene: the furnished shop room with its door to the street, the counter and
// computer desk, reserved furniture spots, lights, loose delivery boxes, the player with camera
// and controller, and the HUD. The scenery around it is the "Environment" scene, loaded next to it.
#include "engine/core/Engine.h"

namespace qm {

inline constexpr const char* kGameplaySceneName = "Gameplay";
inline constexpr const char* kEnvironmentSceneName = "Environment";

void registerGameplayScene(Engine& engine);
// Builds the scene's content into `scene` (used by the registered builder and by tests).
void buildGameplayScene(Scene& scene);
void buildEnvironmentScene(Scene& scene);

}  // namespace qm
