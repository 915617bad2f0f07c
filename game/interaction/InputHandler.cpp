#include "game/interaction/InputHandler.h"

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

void InputHandler::ScreenTouchCode() {
    const TouchInput& touch = engine().service<TouchInput>();
    if (touch.touchCount() > 0 && touch.touches()[0].phase == TouchPhase::Began)
        OnInputDown(touch.touches()[0].position);
}

void InputHandler::OnInputDown(glm::vec2 inputPosition) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The tap aims at the frame on screen: in a close view the camera rides on the player's body,
    // which a physics step may have pushed since (a customer jostling it left every tap on the
    // counter's products landing on the till beside them).
    const Screen& screen = engine().service<Screen>();
    Ray ray = cam->screenPointToRay(inputPosition, {screen.width(), screen.height()});
    if (const auto* brain = cam->gameObject().getComponent<CameraBrain>(); brain && brain->hasShownPose()) {
        const CameraPose& eye = brain->shownPose();
        ray = screenPointToRayFrom(eye.position, eye.rotation, eye.fieldOfView, inputPosition,
                                   {screen.width(), screen.height()});
    }
    auto hit = engine().service<PhysicsWorld>().raycast(ray.origin, ray.direction, distance, layer);
    if (!hit || !hit->gameObject) return;
    if (I_NOT_PICKABLE* target = hit->gameObject->getComponent<I_NOT_PICKABLE>()) target->IAction();
}

}  // namespace qm
