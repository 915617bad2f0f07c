#pragma once
// The player's aim and carry controller. Each frame a ray from the camera finds the object under
// the crosshair and the HUD offers: pick up / drop for loose physical objects, the action button
// for interactables, the item button for putting a carried box's items on the aimed rack.
//
// States: free -> carrying (PickItem) -> cooling down for 1 s after DropItem -> free. While
// carrying or cooling down the pick-up and action buttons are never offered.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/ui/Image.h"
#include "game/interaction/ItemBoxBase.h"
#include "game/interaction/RackBase.h"

namespace qm {

class InputHandler;

class PhysicsPickup : public Component {
public:
    Ref<Camera> cam;
    float raycastDistance = 5;  // metres
    LayerMask pick_Layer = kDefaultRaycastLayers;
    float force = 500;  // newtons for one physics step, along the camera's forward
    Ref<ui::Image> crosshair;
    Ref<Outline> outline, PreviousOutline;
    bool isPicked = false;
    Ref<GameObject> curObject;
    Ref<Component> curBody;
    int curPickedbodyLayer = 0;
    Ref<ItemBoxBase> item_Box;
    Ref<RackBase> shelf;       // the rack under the crosshair, or none
    bool shop_Status = false;  // copy of the shop's open state

    static constexpr int kCarriedLayer = 12;
    static constexpr float kCooldownSeconds = 1.0f;  // game seconds after a drop
    static constexpr float kCarryClearance = 0.25f;  // m kept between a carried object's centre and a wall
    static inline const glm::vec4 kAimNothing{1, 1, 1, 1};
    static inline const glm::vec4 kAimSomething{0, 1, 0, 1};
    // The action button's label for an interactable that names no action of its own.
    static constexpr const char* kDefaultActionTerm = "USE";

    void PickItem();
    void DropItem();
    // The object of the last aim hit (what PickItem takes).
    GameObject* aimed() const { return hitObject_.get(); }

protected:
    void start() override;
    void update() override;

private:
    void Aim();
    // Draws the carried object towards the eye while a wall or a piece of furniture is nearer than
    // its pose, so it never pokes into them and is never dropped inside one.
    void KeepCarriedClear();
    void Highlight(GameObject& hit);
    void OutlinesOff();
    Routine Cooldown();
    void TutorialStep(bool dropping);
    Ref<GameObject> hitObject_;  // the one-hit buffer
    Ref<InputHandler> input_;
    // The carried object's body settings: its body is removed while it is carried, and the one
    // it gets back on the drop must weigh and slide as before.
    struct BodySettings {
        float mass = 1, drag = 0, angularDrag = 0.05f;
        bool useGravity = true, freezeRotation = false, carvesNavMesh = false;
        CollisionDetection collisionDetection = CollisionDetection::Discrete;
    } curBodySettings_;
};

// Sets the layer of an object and all its children.
void setLayerRecursively(GameObject& obj, int layer);

}  // namespace qm
