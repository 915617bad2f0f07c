#pragma once
// The windowed game: opens the window, boots the first scene and runs Engine::step with the
// measured frame time, drawing each frame (3D, then the UI) until quit or --seconds.
#include <string>

#include "app/quillmart/Options.h"
#include "engine/core/Engine.h"

// Returns the process exit code (1 when no window could be opened).
int runWindowed(qm::Engine& engine, const Options& options, const std::string& firstScene);
