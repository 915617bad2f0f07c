/*
 * Turns the frame's fingers into axis and button writes for the on-screen controls. An enabled
 * control is registered with TouchInput, whose earlyUpdate calls process(); there the control
 * claims fingers that begin inside its rectangle and answers through controlAxis and
 * controlButton. A claim is kept by finger id across frames until the finger ends, is no longer
 * reported or the control is disabled.
 */
#include "engine/input/TouchControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"

namespace qm {

bool TouchControl::contains(glm::vec2 p, glm::vec2 screen) const {
    // The size is raised to at least 1 so that a zero-sized screen cannot cause a division by
    // zero.
    glm::vec2 f = p / glm::max(screen, glm::vec2(1));
    return f.x >= rect.x && f.x <= rect.x + rect.z && f.y >= rect.y && f.y <= rect.y + rect.w;
}

void TouchControl::onEnable() {
    engine().service<TouchInput>().addControl(*this);
}
void TouchControl::onDisable() {
    release();
    if (auto* in = engine().findService<TouchInput>()) in->removeControl(*this);
}

void TouchJoystick::process(TouchInput& input, const std::vector<Touch>& touches) {
    float radiusPx = std::max(radius * input.screenSize.y, 1.0f);
    bool found = false;
    for (const Touch& t : touches) {
        if (finger_ == -2 && t.phase == TouchPhase::Began && contains(t.position, input.screenSize)) {
            finger_ = t.fingerId;
            origin_ = t.position;
        }
        if (t.fingerId != finger_) continue;
        found = true;
        if (t.phase == TouchPhase::Ended) {
            release();
            return;
        }
        // With radius 0.1 on a screen 720 pixels high, radiusPx is 72: 36 pixels to the right give
        // 0.5, and 100 pixels are cut back to 1.
        glm::vec2 v = (t.position - origin_) / radiusPx;
        if (glm::length(v) > 1) v = glm::normalize(v);
        value_ = v;
    }
    if (!found) release();
    input.controlAxis(axisX, value_.x);
    input.controlAxis(axisY, value_.y);
}

void TouchJoystick::release() {
    finger_ = -2;
    value_ = glm::vec2(0);
}

void TouchLookPad::process(TouchInput& input, const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        bool mine = std::find(fingers_.begin(), fingers_.end(), t.fingerId) != fingers_.end();
        if (!mine && t.phase == TouchPhase::Began && contains(t.position, input.screenSize)) {
            fingers_.push_back(t.fingerId);
            // The landing frame turns nothing. From the next frame on, 20 pixels of travel give 3
            // degrees at the default 0.15.
            continue;
        }
        if (!mine) continue;
        input.controlAxis(axisX, t.deltaPosition.x * degreesPerPixel);
        input.controlAxis(axisY, t.deltaPosition.y * degreesPerPixel);
        if (t.phase == TouchPhase::Ended) std::erase(fingers_, t.fingerId);
    }
    std::erase_if(fingers_, [&](int id) {
        return std::none_of(touches.begin(), touches.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    });
}

void TouchButton::process(TouchInput& input, const std::vector<Touch>& touches) {
    bool found = false;
    for (const Touch& t : touches) {
        if (finger_ == -2 && t.phase == TouchPhase::Began && contains(t.position, input.screenSize))
            finger_ = t.fingerId;
        if (t.fingerId != finger_) continue;
        found = true;
        if (t.phase == TouchPhase::Ended) {
            // Returning before controlButton is what lets go: this control adds no hold to the
            // frame being settled.
            finger_ = -2;
            return;
        }
    }
    if (!found) finger_ = -2;
    if (held()) input.controlButton(button);
}

}  // namespace qm
