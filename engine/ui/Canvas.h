#pragma once
// The root of a screen-space UI tree. It scales canvas units to pixels so that a layout authored
// for `referenceResolution` fits any window: the scale is blended (in log space) between the
// width ratio and the height ratio by `matchWidthOrHeight` (0 = width, 1 = height). Canvases draw
// in `sortOrder`, higher on top; a canvas object must be a scene root.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace qm::ui {

class Element;

class Canvas : public Component {
public:
    static constexpr float kMinUserScale = 0.75f, kMaxUserScale = 1.5f;

    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    // Off for a canvas that must always fit the window whatever the player's UI size (the
    // settings, where the size is chosen).
    bool followsUserScale = true;

    // The player's UI size on top of the fit to the window (the settings' "UI scale", 0.75-1.5),
    // shared by every canvas of the run.
    static void setUserScale(float scale);
    static float userScale();

    float scaleFactor() const;
    // Size in canvas units (screen pixels / scale factor).
    glm::vec2 size() const;
    Element& element();

    // Writes the screen's size and scale into the canvas's own rectangle and transform.
    void applyScreen();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qm::ui
