#pragma once
// A small test driver that plays the headless game the way a person does: turn to look at a
// named object, press a HUD button by name, tap the screen, wait game seconds. Scenario tests
// read like play:
//
//   ScriptedPlayer p(engine);
//   p.lookAt("DeliveryBox_0");
//   ASSERT_TRUE(p.isShown("PickDropBtn"));
//   p.press("PickDropBtn");
//   p.wait(1.5f);
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/InputHandler.h"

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

    // Turns the body about the vertical axis and the camera pivot up or down so that the
    // camera looks at the object's centre, then lets one frame pass so the aim sees it.
    bool lookAt(const std::string& objectName) {
        GameObject* target = engine_.find(objectName);
        GameManager* gm = GameManager::Instance();
        if (!target || !gm || !gm->player || !gm->playerChild) return false;
        Transform& body = gm->player->transform();
        Transform& pivot = gm->playerChild->transform();
        glm::vec3 eye = pivot.position();
        glm::vec3 d = target->transform().position() - eye;
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        body.setEulerAngles({0, yaw, 0});
        pivot.setLocalEulerAngles({pitch, 0, 0});
        frames(1);
        return true;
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
    // Taps the centre of the screen (where the crosshair is).
    void tap() {
        const Screen& s = engine_.service<Screen>();
        tapAt({s.width() * 0.5f, s.height() * 0.5f});
    }
    void tapAt(glm::vec2 pixelFromBottomLeft) {
        GameManager* gm = GameManager::Instance();
        InputHandler* in = gm && gm->player ? gm->player->getComponent<InputHandler>() : nullptr;
        if (in) in->OnInputDown(pixelFromBottomLeft);
        frames(1);
    }

private:
    Engine& engine_;
};

}  // namespace qm::testing
