#pragma once
// The screen the game draws on: size in pixels, density, orientation and the safe area. The
// window writes it each frame (updateFromWindow); headless runs and tests set it directly.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/System.h"

namespace qm {

class Engine;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// A rectangle in screen pixels with its origin at the bottom-left corner (y grows upwards), the
// convention the safe area and layout anchors use.
struct ScreenArea {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenArea&) const = default;
};

class Screen : public System {
public:
    explicit Screen(Engine& engine);

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    // Follows the aspect unless set explicitly: portrait when narrower than high.
    ScreenOrientation orientation() const;
    bool isPortrait() const;
    // The part of the screen not covered by notches or rounded corners; the whole screen on desktop.
    ScreenArea safeArea() const;

    // Keeps an explicitly set safe area only while the size stays the same.
    void setSize(int width, int height);
    void setDpi(float dpi) { dpi_ = dpi > 0 ? dpi : dpi_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o, orientationSet_ = true; }
    void clearOrientation() { orientationSet_ = false; }
    void setSafeArea(ScreenArea area) { safeArea_ = area, safeAreaSet_ = true; }

    // Reads size and density from an SDL_Window (passed untyped to keep SDL out of this header).
    void updateFromWindow(void* sdlWindow);

    // The screen is told never to dim or sleep while the game runs (desktop: screensaver off).
    void keepAwake(bool on);
    bool keptAwake() const { return keepAwake_; }

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96;

private:
    Engine& engine_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float dpi_ = kDefaultDpi;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool orientationSet_ = false;
    ScreenArea safeArea_;
    bool safeAreaSet_ = false;
    bool keepAwake_ = false;
};

}  // namespace qm
