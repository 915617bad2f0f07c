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
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/PlayerInputs.h"
#include "game/checkout/ATM_Manager.h"
#include "game/checkout/ItemOnTable.h"
#include "game/checkout/PaymentReturnManager.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/scenes/CheckoutBuilder.h"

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

    // Frames until `done` holds, giving a network peer wall-clock time between them; false after
    // `wallSeconds`. Not a timing check: the limit only keeps a broken build from hanging.
    template <class Pred>
    bool framesUntil(Pred done, double wallSeconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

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
        autoplay::LookDrag drag(*pad, input().screenSize);
        script_.touchDown(drag.finger(), kLookFinger);
        frames(1);
        bool found = false;
        for (int i = 0; i < kLookFrames && !found; ++i) {
            script_.touchMove(drag.stepTowards(*aim->cam, target->transform().position(), kMaxPixelsPerFrame),
                              kLookFinger);
            frames(1);
            drag.learn(*aim->cam);
            found = aims(*aim, *target);
        }
        const glm::vec2 finger = drag.finger();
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
        bool clicked = b && autoplay::click(*b);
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
    // --- checkout: serving the customer at the counter through the player's own inputs ---
    // Steps behind the counter, aims at the counter computer and uses it (the close view).
    bool openCounterView() {
        GameManager* gm = GameManager::Instance();
        if (!gm || !gm->player) return false;
        gm->player->transform().setPosition(kCashierStand);
        if (!lookAt("CounterPC") || !isShown("ActionBtn") || !press("ActionBtn")) return false;
        wait(kBlendSeconds);
        return inCounterView();
    }
    bool closeCounterView() {
        bool ok = press("PCFocusCloseBtn");
        wait(kBlendSeconds);
        return ok && !inCounterView();
    }
    bool inCounterView() const {
        PaymentReturnManager* pay = PaymentReturnManager::Instance();
        return pay && pay->is_Payment_Focused;
    }
    // Taps the screen where an object shows (its "Look" part when it has one).
    void tapObject(GameObject& o) {
        Camera* cam = Camera::main();
        if (!cam) return;
        Transform* part = o.transform().find("Look");
        glm::vec3 at = (part ? *part : o.transform()).position();
        glm::vec2 screen = input().screenSize;
        tapAt(glm::vec2(cam->worldToScreenPoint(at, glm::ivec2(screen))));
    }
    // Taps every product waiting on the counter, once each; how many were bagged.
    int bagAllProducts() {
        PaymentManager* pm = PaymentManager::Instance();
        if (!pm) return 0;
        int bagged = 0;
        for (int guard = 0; guard < 32 && !pm->displayedItemOnTable.empty(); ++guard) {
            ItemOnTable* unit = pm->displayedItemOnTable.front().get();
            if (!unit) break;
            size_t before = pm->displayedItemOnTable.size();
            tapObject(unit->gameObject());
            if (pm->displayedItemOnTable.size() < before) ++bagged;
        }
        return bagged;
    }
    // Taps the note or card the customer at the counter holds out.
    bool tapCustomerMoney() {
        AI_Manager* m = AI_Manager::Instance();
        GameObject* c = m ? m->current_Customer.get() : nullptr;
        AI_Check* check = c ? c->getComponent<AI_Check>() : nullptr;
        if (!check) return false;
        for (const Ref<GameObject>& held : {check->cashMesh, check->atmMesh})
            if (GameObject* o = held.get(); o && o->activeInHierarchy()) {
                tapObject(*o);
                return !o->activeSelf();
            }
        return false;
    }
    // The text of a HUD label ("" when absent).
    std::string label(const std::string& name) const {
        GameObject* o = engine_.find(name);
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    // Presses note and coin buttons adding up to `amount` ("$7.65"), largest first.
    bool giveChange(const std::string& amount) {
        auto presses = autoplay::changeButtons(amount);
        if (!presses) return false;
        for (const std::string& b : *presses)
            if (!press(b)) return false;
        return true;
    }
    // Keys an amount on the card terminal's keypad ("12", "12.35").
    bool keyCardAmount(const std::string& typed) {
        for (const std::string& k : autoplay::keypadButtons(typed))
            if (!press(k)) return false;
        return true;
    }
    bool pressPaymentOk() { return press(isShown("AtmPanel") ? "AtmOkBtn" : "PaymentOkBtn"); }
    // Serves the customer at the counter completely from what the screen shows: bag the
    // products, take the money or card, give the change or key the total, OK.
    bool serveCurrentCustomer() {
        if (!inCounterView() && !openCounterView()) return false;
        wait(kLandSeconds);
        if (bagAllProducts() == 0 || !tapCustomerMoney()) return false;
        wait(ATM_Manager::kCardStepSeconds * 5 + 0.2f);
        PaymentReturnManager* pay = PaymentReturnManager::Instance();
        if (!pay) return false;
        if (pay->is_ATM) {
            std::string total = label("HUD/CounterFocusPanel/CounterScreenPanel/TotalRow/TotalText");
            if (!keyCardAmount(total.substr(1))) return false;
        } else if (!giveChange(label("HUD/CounterFocusPanel/CounterScreenPanel/ChangeRow/ChangeText"))) {
            return false;
        }
        return pressPaymentOk() && !pay->is_Decision_Taken;
    }
    static constexpr glm::vec3 kCashierStand{4.55f, 0, 0.8f};
    static constexpr float kBlendSeconds = 0.8f;  // the camera's blend into and out of the close view
    static constexpr float kLandSeconds = 1.0f;   // the products' flight onto the counter
    // A finger drags 150 px to the right across the middle of the look pad, as a first look round.
    void dragAcrossLookPad() {
        TouchLookPad* pad = GameManager::Instance()->player->getComponentInChildren<TouchLookPad>();
        const glm::vec2 screen = engine_.service<TouchInput>().screenSize;
        glm::vec2 at{(pad->rect.x + pad->rect.z * 0.5f) * screen.x, (pad->rect.y + pad->rect.w * 0.5f) * screen.y};
        script_.touchDown(at, 3);
        frames(1);
        for (int i = 0; i < 10; ++i) {
            at.x += 15;
            script_.touchMove(at, 3);
            frames(1);
        }
        script_.touchUp(at, 3);
        frames(1);
    }
    ScriptedInput& script() { return script_; }

private:
    static constexpr int kLookFinger = 7;
    static constexpr int kLookFrames = 90;
    static constexpr float kMaxPixelsPerFrame = 120;

    TouchInput& input() const { return engine_.service<TouchInput>(); }
    static bool aims(const PhysicsPickup& aim, const GameObject& target) {
        return autoplay::aims(aim, target);
    }

    Engine& engine_;
    ScriptedInput script_{engine_.service<TouchInput>()};
};

}  // namespace qm::testing
