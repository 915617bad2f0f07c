#pragma once
// One step of the game's fixed 60 Hz simulation, for tests that step the engine by hand.
inline constexpr float kFrame = 1.0f / 60.0f;
