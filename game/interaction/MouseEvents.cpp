/*
 * Turns the first finger's state into press, release and exit events for the object carrying this
 * component. Each update casts a ray through the finger, compares the result with last frame's
 * over_, and fires from the difference. With no touch both flags are cleared silently.
 */
#include "game/interaction/MouseEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace qm {

bool MouseEvents::PointerOver(glm::vec2 pixel) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Screen& screen = engine().service<Screen>();
    Ray ray = cam->screenPointToRay(pixel, {screen.width(), screen.height()});
    auto hit = engine().service<PhysicsWorld>().raycast(ray.origin, ray.direction, cam->farClip, layer);
    return hit && hit->gameObject == &gameObject();
}

void MouseEvents::update() {
    const TouchInput& in = engine().service<TouchInput>();
    if (in.touchCount() == 0) {
        pressed_ = over_ = false;
        return;
    }
    const Touch& t = in.touch(0);
    bool over = PointerOver(t.position);
    if (t.phase == TouchPhase::Began && over) {
        pressed_ = true;
        mouseDownEvent.invoke();
    }
    // A finger that slid on from elsewhere also sets over_, so leaving can fire exit without a
    // press here.
    if (over_ && !over && t.phase != TouchPhase::Began) mouseExitEvent.invoke();
    over_ = over;
    if (t.phase == TouchPhase::Ended) {
        if (pressed_) mouseUpEvent.invoke();
        pressed_ = over_ = false;
    }
}

void MouseEvents::onDisable() {
    pressed_ = over_ = false;
}

}  // namespace qm
