/*
 * Casts a ray from the camera each frame, turns the hit into button labels, listeners, outlines
 * and the current rack, and moves objects between the world and the camera. Aim stores the hit
 * that PickItem takes; PickItem fills curObject and the saved body settings, which DropItem uses
 * to rebuild the body. Picking up and dropping share one button, whose listener is swapped.
 * isPicked steers Aim throughout and outlasts the drop by the cooldown.
 */
#include "game/interaction/PhysicsPickup.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/CardHolding.h"
#include "game/interaction/IPickable.h"
#include "game/interaction/I_NOT_PICKABLE.h"
#include "game/interaction/InputHandler.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/Pickable.h"
#include "game/interaction/SkMethods.h"
#include "game/interaction/TutorialSteps.h"

namespace qm {

void setLayerRecursively(GameObject& obj, int layer) {
    obj.layer = layer;
    for (Transform* c : obj.transform().children()) setLayerRecursively(c->gameObject(), layer);
}

namespace {
void setShown(const Ref<ui::Button>& b, bool on) {
    Items_Manager::SetShown(b, on);
}
void rebind(const Ref<ui::Button>& b, std::function<void()> fn) {
    // Aim can rebind the same button every frame, so without clearing first the listeners would
    // pile up and one click would run them all.
    if (ui::Button* btn = b.get()) {
        btn->onClick.removeAllListeners();
        btn->onClick.addListener(std::move(fn));
    }
}
// The rack an aimed object offers as a target: a rack itself, or the rack an item stands on.
RackBase* rackOf(GameObject& obj) {
    // The rack check comes first because a rack can be an I_NOT_PICKABLE too, and the inherited
    // StandsOn gives null; asked in the other order, a rack could fail to stand for itself.
    if (RackBase* r = obj.getComponent<RackBase>()) return r;
    I_NOT_PICKABLE* i = obj.getComponent<I_NOT_PICKABLE>();
    return i ? i->StandsOn() : nullptr;
}
void setColliders(GameObject& obj, bool on) {
    for (Collider* c : obj.getComponents<Collider>()) c->setEnabled(on);
}
}  // namespace

void PhysicsPickup::start() {
    // The handler is optional: without one, taps are skipped while aiming and carrying still run.
    input_ = gameObject().getComponent<InputHandler>();
}

void PhysicsPickup::update() {
    if (InputHandler* in = input_.get()) in->ScreenTouchCode();
    Aim();
    KeepCarriedClear();
}

// Starts from the full carry pose each frame rather than the current position, so an object drawn
// in near a wall goes back out as soon as there is room. Anything no longer parented to the camera
// is left alone.
void PhysicsPickup::KeepCarriedClear() {
    GameObject* obj = curObject.get();
    Camera* c = cam.get();
    if (!obj || !c || obj->transform().parent() != &c->transform()) return;
    Pickable* pk = obj->getComponent<Pickable>();
    GameObject* pose = pk ? pk->picked_Transform.get() : nullptr;
    if (!pose) pose = Pickable::DefaultPose().get();
    if (!pose) return;
    const glm::vec3 want = pose->transform().localPosition;
    const glm::vec3 eye = c->transform().position();
    const glm::vec3 to = c->transform().transformPoint(want) - eye;
    const float len = glm::length(to);
    // The length is divided by below; a pose practically at the eye has no direction to sweep in.
    if (len < 1e-4f) return;
    // The sphere starts inside the player's capsule (radius 0.3 m), so it never starts in a wall.
    const LayerMask solids = kAllLayers & ~layerBit(kCarriedLayer) & ~layerBit(gameObject().layer);
    // Both capsule ends are the eye, which makes this a sphere sweep. The mask drops the carried
    // layer and the player's own, so neither the load nor the player's body counts as a wall.
    auto hit = engine().service<PhysicsWorld>().capsuleCast(eye, eye, kCarryClearance, to / len, len, solids,
                                                            &gameObject());
    // The share of the pose offset that is free: with the pose 1.2 m away and a hit at 0.6 m, keep
    // is 0.5 and the object sits halfway to the eye. No hit gives 1, the full pose.
    const float keep = hit ? std::clamp(hit->distance / len, 0.0f, 1.0f) : 1.0f;
    obj->transform().localPosition = want * keep;
}

// Held cards are dealt with first and both card branches return, so the crosshair colour, the
// pick-up button and the item button are only updated when no card is held.
void PhysicsPickup::Aim() {
    Camera* c = cam.get();
    Items_Manager* im = Items_Manager::Instance();
    if (!c || !im) return;
    glm::vec3 dir = glm::normalize(c->transform().forward());
    auto hit =
        engine().service<PhysicsWorld>().raycast(c->transform().position(), dir, raycastDistance, pick_Layer);
    GameObject* obj = hit ? hit->gameObject : nullptr;
    // Stored before the branches, null included, so PickItem always sees the latest aim and not an
    // object looked at earlier.
    hitObject_ = obj;
    CardHolding* cards = CardHolding::Current();

    if (cards && cards->holdsRevealedCard()) {
        // A revealed card needs the rack itself under the crosshair; the single-card branch below
        // goes through rackOf and also accepts an item standing on a rack.
        RackBase* rack = obj ? obj->getComponent<RackBase>() : nullptr;
        if (!rack) {
            OutlinesOff();
            shelf = nullptr;
            setShown(im->actionBtn, false);
            return;
        }
        if (cards->hasPickedCard()) {
            Texts::Set(im->actionBtnText, Texts::Translate("PLACE CARD"));
            setShown(im->actionBtn, true);
            shelf = rack;
        }
        Highlight(*obj);
        return;
    }
    if (cards && cards->holdsSingleCard()) {
        if (!obj) {
            OutlinesOff();
            cards->setHeldCardRack(nullptr);
            shelf = nullptr;
            return;
        }
        RackBase* rack = rackOf(*obj);
        if (!rack) return;
        if (cards->hasHeldSingleCard()) {
            cards->setHeldCardRack(rack);
            shelf = rack;
        }
        Highlight(*obj);
        return;
    }

    if (!obj) {
        if (ui::Image* x = crosshair.get()) x->color = kAimNothing;
        Texts::Set(im->actionBtnText, "");
        setShown(im->item_Action_Btn, false);
        shelf = nullptr;
        // While something is carried this button is the drop button, so looking at empty space
        // must not hide it.
        if (!isPicked) setShown(im->pickDropBtn, false);
        // Its label was just emptied: a shown action button would be a blank rectangle. Nothing
        // carried offers an action anyway, so it goes while carrying too.
        setShown(im->actionBtn, false);
        OutlinesOff();
        return;
    }
    if (ui::Image* x = crosshair.get()) x->color = kAimSomething;

    I_NOT_PICKABLE* interactable = obj->getComponent<I_NOT_PICKABLE>();
    if (!interactable) {
        // Leaving here keeps the drop listener on the shared button; going on could bind it to
        // PickItem while the hands are full.
        if (isPicked) return;
        // Only something with a physics body can be picked up: a fixed object (the counter
        // computer) offers no pick-up button that would do nothing.
        if (!obj->getComponent<Rigidbody>()) {
            setShown(im->pickDropBtn, false);
            return;
        }
        setShown(im->pickDropBtn, true);
        rebind(im->pickDropBtn, [self = Ref<PhysicsPickup>(this)] {
            if (PhysicsPickup* p = self.get()) p->PickItem();
        });
        return;
    }

    if (interactable->CanInteract && !isPicked) {
        std::string term = obj->getComponent<IPickable>() ? "PICK CARD" : interactable->ActionLabel();
        // With toggle false and inTerm "OPEN", an OtherInteractables shows "OPEN"; with inTerm
        // empty it shows "USE". An IPickable gets its card term whatever its label says.
        Texts::Set(im->actionBtnText, Texts::Translate(term.empty() ? kDefaultActionTerm : term));
        setShown(im->actionBtn, true);
        // Bound through the component's handle: the object may be gone by the time of the click.
        Ref<Component> target = dynamic_cast<Component*>(interactable);
        // I_NOT_PICKABLE is not a Component, so the handle holds the object's Component side and
        // the click casts back. A dead handle gives null and the click does nothing.
        rebind(im->actionBtn, [target] {
            if (auto* a = dynamic_cast<I_NOT_PICKABLE*>(target.get())) a->IAction();
        });
    }
    if (isPicked) {
        // Overwritten on each interactable aimed at while carrying, and null when that has no
        // rack.
        shelf = rackOf(*obj);
        ItemBoxBase* box = item_Box.get();
        if (!box) {
            setShown(im->item_Action_Btn, false);
            if (ui::Button* b = im->item_Action_Btn.get()) b->onClick.removeAllListeners();
        } else if (box->HasItems()) {
            setShown(im->item_Action_Btn, true);
            // The rack is read at the press, not now: with a pack taken into hand the aim keeps
            // following racks but stops rebinding this button, and the item goes onto the rack
            // aimed at then — the box must count it out for that same rack.
            Ref<ItemBoxBase> boxRef = box;
            rebind(im->item_Action_Btn, [boxRef, self = Ref<PhysicsPickup>(this)] {
                ItemBoxBase* b = boxRef.get();
                PhysicsPickup* p = self.get();
                if (b && p) b->Place_All_Item(p->shelf.get());
            });
        }
        Highlight(*obj);
    }
    if (interactable->HighlightOnAim()) Highlight(*obj);
}

void PhysicsPickup::Highlight(GameObject& hit) {
    Outline* found = SkMethods::FindComponent<Outline>(hit);
    Outline* prev = PreviousOutline.get();
    // Two hits can resolve to one outline, as the lookup also searches parents; it is then left on
    // instead of being switched off and on. A hit without an outline switches the last one off and
    // empties both handles.
    if (prev && prev != found) prev->setEnabled(false);
    if (found) found->setEnabled(true);
    outline = found;
    PreviousOutline = found;
}

void PhysicsPickup::OutlinesOff() {
    if (Outline* o = outline.get()) o->setEnabled(false);
    if (Outline* o = PreviousOutline.get()) o->setEnabled(false);
}

// Acts only if the last aim hit something with a Rigidbody; otherwise it returns before changing
// any state.
void PhysicsPickup::PickItem() {
    GameObject* obj = hitObject_.get();
    if (!obj) return;
    Rigidbody* body = obj->getComponent<Rigidbody>();
    if (!body) return;
    isPicked = true;
    if (auto* fp = gameObject().getComponent<FirstPersonController>()) fp->ChangeMoveSpeed(true);

    body->setIsKinematic(true);
    curObject = obj;
    curBody = body;
    // Copied out before the body is destroyed, since DropItem builds a new one from these values.
    // The kinematic flag is not kept because the drop sets it to false.
    curBodySettings_.mass = body->mass;
    curBodySettings_.drag = body->drag;
    curBodySettings_.angularDrag = body->angularDrag;
    curBodySettings_.useGravity = body->useGravity;
    curBodySettings_.carvesNavMesh = body->carvesNavMeshAtRest;
    curBodySettings_.freezeRotation = body->freezeRotation();
    curBodySettings_.collisionDetection = body->collisionDetectionMode();
    // Carried objects have no body: a new one is made when they are dropped.
    engine().destroy(body);
    // Must be read before the layer changes below, or the drop would leave the object on
    // kCarriedLayer.
    curPickedbodyLayer = obj->layer;
    setColliders(*obj, false);

    if (Camera* c = cam.get()) obj->transform().setParent(&c->transform(), false);
    Pickable* pk = obj->getComponent<Pickable>();
    GameObject* pose = pk ? pk->picked_Transform.get() : nullptr;
    // An object without a Pickable, or whose own pose is gone, falls back to the shared pose, the
    // same choice KeepCarriedClear makes each frame.
    if (!pose) pose = Pickable::DefaultPose().get();
    if (pose) {
        obj->transform().localPosition = pose->transform().localPosition;
        obj->transform().localRotation = pose->transform().localRotation;
    }

    if (ItemBoxBase* box = obj->getComponent<ItemBoxBase>()) {
        item_Box = box;
        setLayerRecursively(*obj, kCarriedLayer);
    }
    Items_Manager* im = Items_Manager::Instance();
    if (im)
        rebind(im->pickDropBtn, [self = Ref<PhysicsPickup>(this)] {
            if (PhysicsPickup* p = self.get()) p->DropItem();
        });
    // Repeats the recursive call for a box; for other objects it moves the root alone.
    obj->layer = kCarriedLayer;
    MusicManager::Sound(&MusicManager::boxPickUp);
    TutorialStep(false);
}

// Undoes PickItem: colliders on, a new body with the saved settings, the old layer and no parent.
// The button is hidden even when the carried object no longer exists.
void PhysicsPickup::DropItem() {
    GameObject* obj = curObject.get();
    Items_Manager* im = Items_Manager::Instance();
    if (im) setShown(im->pickDropBtn, false);
    if (!obj) return;
    setColliders(*obj, true);
    Rigidbody& body = obj->addComponent<Rigidbody>();
    body.mass = curBodySettings_.mass;
    body.drag = curBodySettings_.drag;
    body.angularDrag = curBodySettings_.angularDrag;
    body.useGravity = curBodySettings_.useGravity;
    body.carvesNavMeshAtRest = curBodySettings_.carvesNavMesh;
    body.setFreezeRotation(curBodySettings_.freezeRotation);
    body.setCollisionDetectionMode(curBodySettings_.collisionDetection);
    body.setIsKinematic(false);
    ItemBoxBase* box = item_Box.get();
    if (box) box->SavePositionLater();
    if (Camera* c = cam.get()) body.addForce(glm::normalize(c->transform().forward()) * force);
    // Must run before the root's layer is restored. For a box picked up from layer 8, this sets
    // root and children to 0, then the root returns to 8; swapped, the root would end on 0.
    if (box) setLayerRecursively(*obj, 0);
    item_Box = nullptr;
    obj->layer = curPickedbodyLayer;
    obj->transform().setParent(nullptr, true);
    curBody = nullptr;
    curObject = nullptr;
    // isPicked stays true until this routine ends although curObject and item_Box are already
    // null, so Aim offers no new pick-up in the meantime.
    startRoutine(Cooldown());
    MusicManager::Sound(&MusicManager::boxPutDown);
    TutorialStep(true);
}

Routine PhysicsPickup::Cooldown() {
    co_await wait(kCooldownSeconds);
    isPicked = false;
}

void PhysicsPickup::TutorialStep(bool dropping) {
    // Only a step about picking up or dropping moves on here (the shipped steps have none), and
    // the player's own collider stays on: the clean-up done ("Garbage" = 1) must not make every
    // box carried afterwards skip a step.
    if (PrefKeys::tutorialDone() || Prefs::getInt(PrefKeys::Garbage) != 1) return;
    TutorialSteps* steps = TutorialSteps::Current();
    // StepDone itself advances the tutorial, so it is asked once, last, and its answer decides
    // whether the rest runs.
    if (!steps || !steps->StepDone(dropping ? TutorialSteps::Done::Dropped : TutorialSteps::Done::PickedUp))
        return;
    if (dropping) {
        steps->Activate_Objects_Collider();
    } else if (Items_Manager* im = Items_Manager::Instance()) {
        setShown(im->pickDropBtn, false);
    }
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    if (auto* fp = gameObject().getComponent<FirstPersonController>()) fp->ChangeMoveSpeed(true);
}

}  // namespace qm
