#pragma once
// A picture or a plain colour on its element's rectangle. `fillAmount` (0..1) reveals part of it
// for progress bars and countdown rings; readers clamp it, so tweens can write it freely.
#include <glm/vec4.hpp>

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
    // The HUD's panel look, all in canvas units (0: none): rounded corners, an inner outline and a
    // shadow cast straight down. Drawn for whole (unfilled) images that are not rotated; a
    // rotated one keeps square corners.
    float cornerRadius = 0;
    float outlineWidth = 0;
    glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 0.14f};
    float shadowOffset = 0;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};

    float clampedFill() const;
    // The element takes the sprite's size in pixels.
    void setNativeSize();
};

}  // namespace qm::ui
