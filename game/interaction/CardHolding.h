#pragma once
// The card-holding states that take precedence over normal aiming: a revealed special card held
// for placing on a card table, or a single card taken off a rack. The card systems register the
// one implementation; without it neither state is ever on (and no pack can be taken by hand).
namespace qm {

class Component;
class RackBase;

class CardHolding {
public:
    virtual ~CardHolding() = default;
    virtual bool holdsRevealedCard() const = 0;  // isRevealedCardPicked
    virtual bool hasPickedCard() const = 0;      // a revealed card is selected
    virtual bool holdsSingleCard() const = 0;    // isSingleCardPicked
    virtual bool hasHeldSingleCard() const = 0;
    virtual void setHeldCardRack(RackBase* rack) = 0;  // the held card's target rack (newRack)
    // A pack taken off a rack by hand (the stock's rack item) is now held; its look goes with it
    // to the card opening view.
    virtual void takeSingleCard(Component& item) = 0;
    // The held pack went back onto a rack.
    virtual void releaseSingleCard() = 0;

    static CardHolding* Current() { return current_; }
    static void Register(CardHolding* c) { current_ = c; }
    static void Unregister(CardHolding* c) {
        if (current_ == c) current_ = nullptr;
    }

private:
    static inline CardHolding* current_ = nullptr;
};

}  // namespace qm
