#pragma once
// A small test driver that plays the headless game the way a person does, through the touch layer
// and the UI: turn the view with the look pad to a named object, walk with the stick, press a HUD
// button by name, tap the screen, wait game seconds. Scenario tests
// read like play:
//
//   ScriptedPlayer p(engine);
//   p.lookAt("ItemBox_0");
//   ASSERT_TRUE(p.isShown("PickDropBtn"));
//   p.press("PickDropBtn");
//   p.wait(1.5f);
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/PhysicsPickup.h"

namespace qm::testing {

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(Engine& engine) : engine_(engine) {}

    static constexpr float kFrame = 1.0f / 60.0f;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.step(kFrame);
    }
    // Game seconds (frames at 1/60 s of real time, scaled by the time scale).
    void wait(float seconds) { frames(int(std::lround(seconds / kFrame))); }

    // Drags a finger across the look pad, as a player turns the view, until the aim ray rests on
    // the object (or on one of its parts). False when it cannot be brought under the crosshair
    // (hidden behind something, out of reach, or the view is locked).
    bool lookAt(const std::string& objectName) {
        GameObject* target = engine_.find(objectName);
        GameManager* gm = GameManager::Instance();
        if (!target || !gm || !gm->player || !gm->playerChild) return false;
        PhysicsPickup* aim = gm->player->getComponent<PhysicsPickup>();
        TouchLookPad* pad = gm->player->getComponentInChildren<TouchLookPad>();
        if (!aim || !aim->cam || !pad) return false;
        if (aims(*aim, *target)) return true;
        // Lands at the pad's top right: that touch is also a tap, and its ray rises to the ceiling
        // and upper walls, where nothing acts.
        const glm::vec2 screen = input().screenSize;
        glm::vec2 finger{(pad->rect.x + pad->rect.z * 0.97f) * screen.x,
                         (pad->rect.y + pad->rect.w * 0.98f) * screen.y};
        script_.touchDown(finger, kLookFinger);
        frames(1);
        bool found = false;
        // Degrees turned per pixel of drag, per axis: measured from each move rather than taken
        // from the pad, because the player's look speed (the saved sensitivity) scales it.
        glm::vec2 gain(pad->degreesPerPixel);
        for (int i = 0; i < kLookFrames && !found; ++i) {
            const glm::vec2 before = viewAngles(*aim->cam);
            const glm::vec2 error = angleError(*aim->cam, *target);
            // Look Y up is pitch down.
            glm::vec2 step = glm::vec2(error.x / gain.x, -error.y / gain.y);
            if (glm::length(step) > kMaxPixelsPerFrame) step = glm::normalize(step) * kMaxPixelsPerFrame;
            finger += step;
            script_.touchMove(finger, kLookFinger);
            frames(1);
            const glm::vec2 after = viewAngles(*aim->cam);
            const glm::vec2 turned(wrap(after.x - before.x), -(after.y - before.y));
            for (int a = 0; a < 2; ++a) {
                // Only a clear move in the dragged direction tells the speed (a pitch held at its
                // limit turns nothing).
                if (std::abs(step[a]) < 2.0f || turned[a] * step[a] <= 0) continue;
                gain[a] = std::clamp(turned[a] / step[a], 0.005f, 5.0f);
            }
            found = aims(*aim, *target);
        }
        script_.touchUp(finger, kLookFinger);
        frames(1);
        return found && aims(*aim, *target);
    }
    // Walks (teleports) the player so that it stands `distance` metres from the object on the
    // side facing `from`, then looks at it.
    bool standBefore(const std::string& objectName, float distance) {
        GameObject* target = engine_.find(objectName);
        GameManager* gm = GameManager::Instance();
        if (!target || !gm || !gm->player) return false;
        glm::vec3 t = target->transform().position();
        glm::vec3 p = gm->player->transform().position();
        glm::vec3 flat{p.x - t.x, 0, p.z - t.z};
        if (glm::length(flat) < 1e-3f) flat = {0, 0, -1};
        glm::vec3 stand = t + glm::normalize(flat) * distance;
        gm->player->transform().setPosition({stand.x, p.y, stand.z});
        return lookAt(objectName);
    }

    ui::Button* button(const std::string& name) const {
        GameObject* o = engine_.find(name);
        return o ? o->getComponent<ui::Button>() : nullptr;
    }
    bool isShown(const std::string& name) const {
        GameObject* o = engine_.find(name);
        return o && o->activeInHierarchy();
    }
    // Presses a HUD button through the UI's own click path; false when nothing was clicked.
    bool press(const std::string& name) {
        ui::Button* b = button(name);
        bool clicked = b && ui::click(*b);
        frames(1);
        return clicked;
    }
    // Sits down at the shop computer: stands before it, looks at it and presses the action
    // button. False when the button was not offered (e.g. while carrying something).
    bool useComputer() {
        if (!standBefore("Computer", 1.2f) || !isShown("ActionBtn")) return false;
        return press("ActionBtn");
    }
    // A button of a store row: pressRowButton("CARD_PACK_1", "Plus" | "Minus" | "Buy").
    bool pressRowButton(const std::string& product, const std::string& button) {
        return press(product + "_" + button + "Btn");
    }
    // Taps the centre of the screen (where the crosshair is).
    void tap() { tapAt(input().screenSize * 0.5f); }
    void tapAt(glm::vec2 pixelFromBottomLeft) {
        script_.tap(pixelFromBottomLeft);
        frames(2);
    }
    // Taps the screen where the object shows through the main camera (a card on the table, a
    // stack in a close-up); false when it is not in front of the camera.
    bool tapOn(const std::string& objectName) {
        GameObject* o = engine_.find(objectName);
        Camera* cam = Camera::main();
        if (!o || !cam) return false;
        glm::vec3 at = cam->worldToScreenPoint(o->transform().position(), glm::ivec2(input().screenSize));
        if (at.z <= 0) return false;
        tapAt({at.x, at.y});
        return true;
    }
    // Holds the movement stick (x right, y forward, -1...1) until told otherwise.
    void walk(glm::vec2 stick) {
        script_.holdAxis(input::kHorizontal, stick.x);
        script_.holdAxis(input::kVertical, stick.y);
    }
    ScriptedInput& script() { return script_; }

private:
    static constexpr int kLookFinger = 7;
    static constexpr int kLookFrames = 90;
    static constexpr float kMaxPixelsPerFrame = 120;

    TouchInput& input() const { return engine_.service<TouchInput>(); }
    static float wrap(float degrees) { return std::remainder(degrees, 360.0f); }
    // The view's yaw and pitch (pitch positive looking down), in degrees.
    static glm::vec2 viewAngles(const Camera& cam) {
        const glm::vec3 f = cam.transform().forward();
        return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::atan2(-f.y, std::hypot(f.x, f.z)))};
    }
    // How far the view must turn (yaw, pitch) to face the object.
    static glm::vec2 angleError(const Camera& cam, const GameObject& target) {
        const glm::vec3 d = target.transform().position() - cam.transform().position();
        const glm::vec2 want{glm::degrees(std::atan2(d.x, d.z)),
                             glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)))};
        const glm::vec2 have = viewAngles(cam);
        return {wrap(want.x - have.x), want.y - have.y};
    }
    static bool aims(const PhysicsPickup& aim, const GameObject& target) {
        for (const GameObject* o = aim.aimed(); o;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (o == &target) return true;
        return false;
    }

    Engine& engine_;
    ScriptedInput script_{engine_.service<TouchInput>()};
};

}  // namespace qm::testing
