#pragma once
// The HUD's generated icons, drawn once per run and shared: a gold coin beside the cash and a
// star beside the store level.
#include "engine/ui/Sprite.h"

namespace qm::HudIcons {

ui::SpritePtr Coin();
ui::SpritePtr Star();

}  // namespace qm::HudIcons
