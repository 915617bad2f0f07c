#pragma once
// A picture or a plain colour on its element's rectangle. `fillAmount` (0..1) reveals part of it
// for progress bars and countdown rings; readers clamp it, so tweens can write it freely.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace qm::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpritePtr sprite;  // none: a rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // Draw the sprite at its own aspect ratio, centred in the rectangle.
    bool preserveAspect = false;

    float clampedFill() const;
    // The element takes the sprite's size in pixels.
    void setNativeSize();
};

}  // namespace qm::ui
