#pragma once
// The gameplay scene's presentation pieces: the graphics presets of the settings panel, the
// render-size settings, the sky fade and the shop-name sign with its close view and renaming
// panel.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

class Performance_Setting;

namespace SettingsBuilder {
// The "Graphics" row (LOW / MEDIUM / HIGH with their highlights) at `y` on the settings box.
void Graphics(GameObject& box, Performance_Setting& ps, float y);
// AppSettings on the managers object.
void Presentation(Scene& s, GameObject& managers);
// The sky fade (`SkyBoxTween`), in the environment scene beside its sky.
void SkyFade(Scene& s);
// Makes `board` (a WorldText on the back wall) the shop-name sign, which `fascia` (the WorldText
// over the entrance) follows; its panel goes on `hud`.
void ShopSign(Scene& s, GameObject& board, GameObject& fascia, GameObject& hud);
}  // namespace SettingsBuilder

}  // namespace qm
