#pragma once
// The card-holding states that take precedence over normal aiming: a revealed special card held
// for placing on a card table, or a single card taken off a rack. The card systems register the
// one implementation; without it neither state is ever on.
namespace qm {

class RackBase;

class CardHolding {
public:
    virtual ~CardHolding() = default;
    virtual bool isRevealedCardPicked() const = 0;
    virtual bool hasPickedCard() const = 0;  // a revealed card is selected
    virtual bool isSingleCardPicked() const = 0;
    virtual bool hasHeldSingleCard() const = 0;
    virtual void setHeldCardRack(RackBase* rack) = 0;  // the held card's target rack (newRack)

    static CardHolding* Current() { return current_; }
    static void Register(CardHolding* c) { current_ = c; }
    static void Unregister(CardHolding* c) {
        if (current_ == c) current_ = nullptr;
    }

private:
    static inline CardHolding* current_ = nullptr;
};

}  // namespace qm
