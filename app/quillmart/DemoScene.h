#pragma once
// A small stand-in scene until the game's own scenes are registered.
#include "engine/core/Engine.h"

inline constexpr const char* kDemoSceneName = "Demo";
void registerDemoScene(qm::Engine& engine);
