#pragma once
// An on-screen control of the touch layer: a rectangle of the screen (fractions of its width
// and height from the bottom-left corner) that claims the fingers that start on it. Disabling
// the component (or its object, the control rig) takes the control out at once and lets go of
// its fingers. The screen drawing belongs to the user interface; this is the input side.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/Touch.h"

namespace qm {

class TouchInput;

class TouchControl : public Component {
public:
    glm::vec4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    bool contains(glm::vec2 pixel, glm::vec2 screen) const;

    // Called once per frame with that frame's fingers.
    virtual void process(TouchInput& input, const std::vector<Touch>& touches) = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    virtual void release() {}  // lets go of every claimed finger
};

// A virtual stick: the finger's offset from where it first touched, over `radius` (a fraction
// of the screen height), gives the two axes (clamped to the unit circle).
class TouchJoystick : public TouchControl {
public:
    std::string axisX = "Horizontal", axisY = "Vertical";
    float radius = 0.1f;
    glm::vec2 value() const { return value_; }
    // A finger holds the stick; it landed at origin() (pixels from the bottom left).
    bool held() const { return finger_ != -2; }
    glm::vec2 origin() const { return origin_; }
    void process(TouchInput& input, const std::vector<Touch>& touches) override;

protected:
    void release() override;

private:
    int finger_ = -2;
    glm::vec2 origin_{0}, value_{0};
};

// Dragging turns the view: pixels of finger travel times `degreesPerPixel`.
class TouchLookPad : public TouchControl {
public:
    std::string axisX = "Look X", axisY = "Look Y";
    float degreesPerPixel = 0.15f;
    void process(TouchInput& input, const std::vector<Touch>& touches) override;

protected:
    void release() override { fingers_.clear(); }

private:
    std::vector<int> fingers_;
};

// Held while a finger that started on it stays down; pressed the frame that finger lands.
class TouchButton : public TouchControl {
public:
    std::string button;
    bool held() const { return finger_ != -2; }
    void process(TouchInput& input, const std::vector<Touch>& touches) override;

protected:
    void release() override { finger_ = -2; }

private:
    int finger_ = -2;
};

}  // namespace qm
