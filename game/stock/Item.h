#pragma once
// One pack or card box, in a delivery box or on a rack. Put on the aimed rack from a carried
// box; taken off a rack by hand ("PICK CARD") and put on a rack of the same product ("PLACE PACK").
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ItemScriptable.h"
#include "game/interaction/IPickable.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Rack;

class Item : public Component, public I_NOT_PICKABLE, public IPickable {
public:
    ItemScriptable* item = nullptr;
    int index = 0;  // layout index on the current rack
    Ref<Rack> rack;
    Ref<Rack> newRack;              // aimed at while held by hand
    int index_Pick_Drop_Index = 0;  // slot on its rack
    int defaultLayer = 0;

    static constexpr float kMoveSeconds = 0.25f;
    static constexpr int kOnRackLayer = 6;
    static constexpr int kHeldLayer = 12;

    // Puts this item on the rack the player aims at; true when it went there.
    bool OnMouseDown();
    void IAction() override { Pick_Single_Card(); }
    void Pick_Single_Card();
    void Drop_Single_Card();
    // The pack in hand was opened: its stock left the rack for good.
    void UsedUp() { inHand_ = false; }

    // Whether this item stands on `r` (a child of it).
    bool IsOn(const Rack* r) const;
    // Its rack while it stands on one (not while it is held or in a box).
    RackBase* StandsOn() const override;

protected:
    void awake() override { defaultLayer = gameObject().layer; }
    void start() override;
    // A pack still in hand when the shop goes (quit, restart, the menu) goes back to its rack's
    // save record, so it is not lost.
    void onDestroy() override;

private:
    void ReturnToRackRecord();
    // Taken off a rack by hand and counted out of it: where from, to go back there.
    bool inHand_ = false;
    int fromShelf_ = 0, fromRack_ = 0, fromCapacity_ = 0;
};

}  // namespace qm
