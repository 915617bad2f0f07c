#pragma once
// The game's own scenes and the report fields read from the live game data.
#include <string>

#include "engine/core/Engine.h"

// Registers "Gameplay" (and later the game's other scenes).
void registerGameScenes(qm::Engine& engine);
// ,"cash":…,"store_level":…,"customers_served":… for the --report line (null without data).
std::string gameplayReportFields();
