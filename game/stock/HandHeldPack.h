#pragma once
// The pack a player has taken off a rack by hand and holds in front of the camera. It is the
// card-holding state the aim gives way to (the aimed rack becomes the pack's target); pack
// opening takes the held pack from here.
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "game/interaction/CardHolding.h"

namespace qm {

class Item;

class HandHeldPack : public Component, public CardHolding {
public:
    static HandHeldPack* Instance() { return InstanceSlot<HandHeldPack>::get(); }

    bool singleCardPicked = false;  // isSingleCardPicked of the card-holding state
    Ref<Item> pickedCard;

    bool isRevealedCardPicked() const override { return false; }
    bool hasPickedCard() const override { return false; }
    bool isSingleCardPicked() const override { return singleCardPicked; }
    bool hasHeldSingleCard() const override { return bool(pickedCard); }
    void setHeldCardRack(RackBase* rack) override;

protected:
    void awake() override {
        InstanceSlot<HandHeldPack>::set(this);
        CardHolding::Register(this);
    }
    void onDestroy() override { CardHolding::Unregister(this); }
};

}  // namespace qm
