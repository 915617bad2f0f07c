#pragma once
// The player's hands: the low-level inputs a person gives the game, on the same layers the window
// feeds (the touch layer's fingers, stick and look pad, the UI's pointer), plus the arithmetic of
// aiming a look drag. Shared by the autoplay player and the scenario tests' ScriptedPlayer (header
// only, so every test that drives the game gets it without another library); nothing here calls a
// game object to act.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/TouchControl.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/scenes/CheckoutBuilder.h"

namespace qm::autoplay {

// The counter screen's total: what the customer is charged.
inline constexpr const char* kCounterTotalText =
    "HUD/CounterFocusPanel/CounterScreenPanel/TotalRow/TotalText";

// The player's body in the shop; null elsewhere.
inline GameObject* playerObject() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}

// The amount a money text shows ("$7.65", "7.65$"), 0 when it shows none.
inline double shownMoney(const std::string& shown) {
    const size_t d = shown.find_first_of("0123456789");
    return d == std::string::npos ? 0.0 : std::strtod(shown.c_str() + d, nullptr);
}

inline float wrapDegrees(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// The view's yaw and pitch in degrees (pitch positive looking down).
inline glm::vec2 viewAngles(const Camera& cam) {
    const glm::vec3 f = cam.transform().forward();
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::atan2(-f.y, std::hypot(f.x, f.z)))};
}
// How far the view must turn (yaw, pitch) to look at a world point.
inline glm::vec2 angleError(const Camera& cam, glm::vec3 point) {
    const glm::vec3 d = point - cam.transform().position();
    const glm::vec2 want{glm::degrees(std::atan2(d.x, d.z)),
                         glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)))};
    const glm::vec2 have = viewAngles(cam);
    return {wrapDegrees(want.x - have.x), want.y - have.y};
}
// True when the aim ray rests on the object or one of its parts.
// The middle of the look pad, in pixels from the bottom left: a drag from there turns the view.
inline glm::vec2 lookPadCentre(const TouchLookPad& pad, glm::vec2 screen) {
    return {(pad.rect.x + pad.rect.z * 0.5f) * screen.x, (pad.rect.y + pad.rect.w * 0.5f) * screen.y};
}

inline bool aims(const PhysicsPickup& aim, const GameObject& target) {
    for (const GameObject* o = aim.aimed(); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o == &target) return true;
    return false;
}

// One finger dragged across the look pad until the view rests on a point. The turn per pixel is
// measured from each move rather than taken from the pad, because the saved look speed scales it.
class LookDrag {
public:
    // Lands at the pad's top right: that touch is also a tap, and its ray rises to the ceiling and
    // upper walls, where nothing acts.
    LookDrag(const TouchLookPad& pad, glm::vec2 screen)
        : LookDrag(pad.degreesPerPixel, {(pad.rect.x + pad.rect.z * 0.97f) * screen.x,
                                         (pad.rect.y + pad.rect.w * 0.98f) * screen.y}) {}
    // Lands at a chosen point (pixels from the bottom left), starting from the pad's turn per pixel.
    LookDrag(float degreesPerPixel, glm::vec2 landing) : finger_(landing), gain_(degreesPerPixel) {}
    glm::vec2 finger() const { return finger_; }
    // Moves the finger one frame's worth towards looking at the point; the new finger position.
    glm::vec2 stepTowards(const Camera& cam, glm::vec3 point, float maxPixels) {
        before_ = viewAngles(cam);
        const glm::vec2 error = angleError(cam, point);
        step_ = glm::vec2(error.x / gain_.x, -error.y / gain_.y);  // look Y up is pitch down
        if (glm::length(step_) > maxPixels) step_ = glm::normalize(step_) * maxPixels;
        finger_ += step_;
        return finger_;
    }
    // After the frame: the turn per pixel, from what the move did to the view. Only a clear move
    // in the dragged direction tells it (a pitch held at its limit turns nothing).
    void learn(const Camera& cam) {
        const glm::vec2 after = viewAngles(cam);
        const glm::vec2 turned(wrapDegrees(after.x - before_.x), -(after.y - before_.y));
        for (int a = 0; a < 2; ++a) {
            if (std::abs(step_[a]) < 2.0f || turned[a] * step_[a] <= 0) continue;
            gain_[a] = std::clamp(turned[a] / step_[a], 0.005f, 5.0f);
        }
    }

private:
    glm::vec2 finger_;
    glm::vec2 gain_;
    glm::vec2 step_{0};
    glm::vec2 before_{0};
};

// Presses and releases a control at its centre through the UI's pointer path, as a click of the
// window does; false when nothing was clicked (hidden, covered, not interactable).
inline bool click(ui::Button& button) {
    return ui::click(button);
}

// The note and coin buttons that add up to an amount shown as "$7.65", largest first (none for
// "$0.00"); nothing when no amount can be read or it cannot be made up exactly.
inline std::optional<std::vector<std::string>> changeButtons(const std::string& amount) {
    const size_t digits = amount.find_first_of("0123456789");
    if (digits == std::string::npos) return std::nullopt;
    long cents = std::lround(std::strtod(amount.c_str() + digits, nullptr) * 100.0);
    std::vector<std::string> out;
    for (const CheckoutBuilder::Money& m : CheckoutBuilder::MoneyButtons()) {
        const long v = std::lround(double(m.value) * 100.0);
        for (; v > 0 && cents >= v; cents -= v) out.push_back(CheckoutBuilder::MoneyButtonName(m));
    }
    if (cents != 0) return std::nullopt;
    return out;
}
// The card terminal keys that type an amount ("12.35").
inline std::vector<std::string> keypadButtons(const std::string& typed) {
    std::vector<std::string> out;
    for (char k : typed) out.push_back(k == '.' ? std::string("AtmKey_Dot") : std::string("AtmKey_") + k);
    return out;
}
// A world point on the screen, in pixels from the bottom left; z <= 0 behind the camera.
// The eye the player last saw through: the camera brain's shown pose when it has one (in a close
// view the camera's transform rides on the player's body, which a physics step may push after
// the frame was drawn), else the camera's transform.
inline CameraPose shownEye(const Camera& cam) {
    if (const auto* brain = cam.gameObject().getComponent<CameraBrain>(); brain && brain->hasShownPose())
        return brain->shownPose();
    return {cam.transform().position(), cam.transform().rotation(), cam.fieldOfView};
}
// Where a world point shows on the screen: x, y in pixels from the bottom-left, z its distance
// along the view (<= 0: behind the eye).
inline glm::vec3 screenPoint(const Camera& cam, glm::vec3 world, glm::vec2 screen) {
    const CameraPose eye = shownEye(cam);
    const glm::vec2 s = glm::max(screen, glm::vec2(1));
    const glm::vec3 local = glm::inverse(eye.rotation) * (world - eye.position);
    const float tanHalf = std::tan(glm::radians(eye.fieldOfView) * 0.5f);
    if (std::abs(local.z) < 1e-6f) return {s * 0.5f, 0};
    const glm::vec2 ndc(local.x / (local.z * tanHalf * (s.x / s.y)), local.y / (local.z * tanHalf));
    return {(ndc * 0.5f + 0.5f) * s, local.z};
}
// The ray through a screen point from the eye last seen through.
inline Ray screenRay(const Camera& cam, glm::vec2 pixel, glm::vec2 screen) {
    const CameraPose eye = shownEye(cam);
    return screenPointToRayFrom(eye.position, eye.rotation, eye.fieldOfView, pixel, glm::ivec2(screen));
}

}  // namespace qm::autoplay
