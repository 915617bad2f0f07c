#pragma once
// The "Splash" scene (the game's title card, then the menu) and the "MainMenu" scene (the menu,
// its prompt, settings and language panels, the level selection and the loading panel).
#include <string>

#include "engine/core/Engine.h"

namespace qm {

inline constexpr const char* kSplashSceneName = "Splash";
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr float kSplashSeconds = 2.5f;  // the title card's time on screen

// Registers "Splash", "MainMenu" and "Gameplay" (the shop with its activities).
void registerFlowScenes(Engine& engine);
void buildSplashScene(Scene& scene);
void buildMainMenuScene(Scene& scene);
// One in-house promotion entry of the level list (LevelsAdsHandler + a LevelAd view), appended to
// the list's content; `name` is unique in the scene (its buttons are named after it).
GameObject& buildLevelAdEntry(GameObject& content, const std::string& name);
// The activities (one per level), their cut-scenes and the cut-scene frame, on the shop scene.
void buildActivities(Scene& scene);

}  // namespace qm
