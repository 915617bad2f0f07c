#pragma once
// The HUD's generated icons, drawn once per run and shared: a gold coin beside the cash, a star
// beside the store level, and the store's pictures of the furniture it sells.
#include "engine/ui/Sprite.h"
#include "game/data/ProductType.h"

namespace qm::HudIcons {

ui::SpritePtr Coin();
ui::SpritePtr Star();
// The piece as the shop shows it: a card shelf, a display table, a card table or a wall rack
// (null for anything else).
ui::SpritePtr Furniture(ProductType type);

}  // namespace qm::HudIcons
