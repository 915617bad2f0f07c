/*
 * Takes a piece from the floor to the count. IAction locks the piece first, flies it into the
 * handler's bin and reports it when the flight ends; with no bin it is reported at once.
 */
#include "game/upkeep/Garbage.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/tween/Tweens.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/upkeep/Dustbin.h"
#include "game/upkeep/GarbageHandler.h"

namespace qm {

void Garbage::start() {
    Mark(false);
}

void Garbage::Mark(bool shown) {
    if (GameObject* h = hud.get()) h->setActive(shown);
    if (auto* o = gameObject().getComponent<Outline>()) o->setEnabled(shown);
}

void Garbage::IAction() {
    // A second tap during the flight must not count the piece twice.
    if (flying_) return;
    flying_ = true;
    CanInteract = false;
    Mark(false);
    setLayerRecursively(gameObject(), PhysicsPickup::kCarriedLayer);
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
    GarbageHandler* handler = GarbageHandler::Instance();
    Dustbin* bin = handler ? handler->dustbin.get() : nullptr;
    if (!bin) {
        if (handler) handler->Collect_Garbage(*this);
        // Collect_Garbage hides the piece too; this covers a scene without a handler.
        gameObject().setActive(false);
        return;
    }
    // The path is in the bin's space, so as its child the piece follows a bin that moves during
    // the flight.
    transform().setParent(&bin->transform(), true);
    Ref<Garbage> self = this;
    engine()
        .service<Tweens>()
        .pathTo(transform(), path, kFlightSeconds, PathSpace::Local, kPathResolution)
        .setEase(Ease::Linear)
        .onComplete([self] {
            Garbage* g = self.get();
            if (!g) return;
            // Counted on landing, so the completed event cannot fire while the last piece is still
            // in the air.
            if (GarbageHandler* h = GarbageHandler::Instance()) h->Collect_Garbage(*g);
            g->gameObject().setActive(false);
        });
}

}  // namespace qm
