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

void Tile(ui::Image& image) {
    image.cornerRadius = kTileRadius;
    image.outlineWidth = 1.5f;
    image.outlineColor = {1, 1, 1, 0.06f};
}

void Raised(ui::Image& image) {
    image.cornerRadius = kButtonRadius;
    image.outlineWidth = 1.5f;
    image.outlineColor = {1, 1, 1, 0.18f};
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
