#pragma once
// The one look of the HUD and every panel: the palette, the text sizes and the rounded shapes.
// Builders take their colours and sizes from here, never their own, so a panel cannot drift from
// the rest. Sizes are canvas units of the 1920 x 1080 reference layout (x 2/3 at 1280 x 720:
// kSmall is 16 pixels there, the least that stays readable).
#include <glm/vec4.hpp>

namespace qm::ui {
class Button;
class Image;
class Text;
}  // namespace qm::ui

namespace qm::HudStyle {

// Plates: dark, cool and nearly opaque, so white text reads over the bright shop.
inline constexpr glm::vec4 kPlate{0.07f, 0.09f, 0.13f, 0.88f};   // HUD strips over the shop
inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.14f, 0.96f};    // panels and dialogs
inline constexpr glm::vec4 kPanelOpaque{0.08f, 0.1f, 0.14f, 1};  // panels nothing may show through
inline constexpr glm::vec4 kTile{0.14f, 0.17f, 0.23f, 1};        // a row or card inside a panel
inline constexpr glm::vec4 kShade{0, 0, 0, 0.55f};               // under a dialog, takes the clicks beside it
inline constexpr glm::vec4 kTrack{0.2f, 0.22f, 0.28f, 1};        // slider and bar tracks
inline constexpr glm::vec4 kScreen{0.04f, 0.1f, 0.06f, 1};       // the card terminal's display

// Buttons, by what they do.
inline constexpr glm::vec4 kPrimary{0.17f, 0.47f, 0.85f, 1};
inline constexpr glm::vec4 kConfirm{0.18f, 0.6f, 0.32f, 1};   // OK, buy, yes
inline constexpr glm::vec4 kClose{0.66f, 0.22f, 0.2f, 1};     // X
inline constexpr glm::vec4 kSecondary{0.24f, 0.28f, 0.36f, 1};  // tabs, keys, no, skip
inline constexpr glm::vec4 kNote{0.2f, 0.5f, 0.3f, 1};          // the change's note buttons
inline constexpr glm::vec4 kCoin{0.55f, 0.45f, 0.2f, 1};        // and its coin buttons

// Accents and texts.
inline constexpr glm::vec4 kAccent{0.98f, 0.78f, 0.25f, 1};  // the chosen tab, key caps, level
inline constexpr glm::vec4 kFill{0.22f, 0.78f, 0.38f, 1};    // progress and slider fills
inline constexpr glm::vec4 kText{1, 1, 1, 1};
inline constexpr glm::vec4 kMuted{0.7f, 0.73f, 0.8f, 1};     // captions
inline constexpr glm::vec4 kCash{0.45f, 1, 0.55f, 1};
inline constexpr glm::vec4 kPrice{0.75f, 0.9f, 1, 1};
inline constexpr glm::vec4 kTotal{1, 0.9f, 0.5f, 1};

// The font hierarchy. Titles are bold.
inline constexpr float kTitle = 56, kHeading = 40, kBody = 32, kSmall = 24;

// Corner radii, outline and shadow, canvas units.
inline constexpr float kPanelRadius = 22, kTileRadius = 14, kButtonRadius = 14;

// A dark panel: rounded, a faint light edge and a soft shadow under it.
void Panel(ui::Image& image);
// A row or card inside a panel: rounded, flat.
void Tile(ui::Image& image);
// A button's face: rounded with a darker lip below, so it reads as something to press.
void Raised(ui::Image& image);
// A pill or a disc (switch tracks, knobs, badges): corners as round as the shape allows.
void Round(ui::Image& image);
// A title: bold.
void Title(ui::Text& text);

}  // namespace qm::HudStyle
