#include "game/scenes/HudStyle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm::HudStyle {

void Panel(ui::Image& image) {
    image.cornerRadius = kPanelRadius;
    image.outlineWidth = 2;
    image.outlineColor = {1, 1, 1, 0.1f};
    image.shadowOffset = 8;
    image.shadowColor = {0, 0, 0, 0.3f};
}

// Tiles and buttons go without an outline: each costs the software rasteriser a dozen small
// triangles, and there are dozens of them on a panel.
void Tile(ui::Image& image) {
    image.cornerRadius = kTileRadius;
}

void Raised(ui::Image& image) {
    image.cornerRadius = kButtonRadius;
    image.shadowOffset = 5;
    image.shadowColor = {0, 0, 0, 0.45f};
}

void Round(ui::Image& image) {
    image.cornerRadius = 1000;  // the drawer holds it to half the shorter side
}

void Title(ui::Text& text) {
    text.bold = true;
}

}  // namespace qm::HudStyle
