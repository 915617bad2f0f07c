/*
 * Moves the bin between its corner and the player's camera by changing its parent. What awake
 * records is what PutBack restores, and held_ makes PutBack do nothing for a bin that was not
 * taken.
 */
#include "game/upkeep/Dustbin.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/UpkeepCommon.h"

namespace qm {

void Dustbin::awake() {
    Transform* parent = transform().parent();
    homeParent_ = parent ? &parent->gameObject() : nullptr;
    homePosition_ = transform().localPosition;
    homeRotation_ = transform().localRotation;
    homeLayer_ = gameObject().layer;
}

void Dustbin::PutBack() {
    if (!held_) return;
    GameObject* parent = homeParent_.get();
    // The saved pose is relative to the old parent, so the parent is restored before the pose.
    transform().setParent(parent ? &parent->transform() : nullptr, false);
    transform().localPosition = homePosition_;
    transform().localRotation = homeRotation_;
    // The layer recorded is the root's own, and the children receive it too.
    setLayerRecursively(gameObject(), homeLayer_);
    if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(true);
    held_ = false;
    GarbageHandler* h = GarbageHandler::Instance();
    // Without a handler in the scene the bin cannot be used again.
    CanInteract = h && h->Remaining() > 0;
}

void Dustbin::IAction() {
    setLayerRecursively(gameObject(), PhysicsPickup::kCarriedLayer);
    PhysicsPickup* pickup = GameManager::PlayerPickup();
    if (Camera* cam = pickup ? pickup->cam.get() : nullptr) {
        transform().setParent(&cam->transform(), false);
        // Without an authored pose the bin keeps its current local position and rotation under the
        // camera.
        if (GameObject* pose = dustbinCameraPos.get()) {
            transform().localPosition = pose->transform().localPosition;
            transform().localRotation = pose->transform().localRotation;
        }
    }
    upkeep::ReleasePlayer();
    upkeep::ShowControls();
    if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
    CanInteract = false;
    held_ = true;
    if (GarbageHandler* h = GarbageHandler::Instance()) h->Hud_Activation(true);
}

}  // namespace qm
