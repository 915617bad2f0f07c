#pragma once
// The tutorial steps that picking up, dropping, racks, price tags and the checkout advance. The tutorial
// registers the one implementation; without it picking and dropping advance nothing.
#include <string>

namespace qm {

class GameObject;

class TutorialSteps {
public:
    // The switch-on order of the objects that take part in the tutorial (the first step's object
    // answers from the start, each finished step switches on the next).
    // The clothing machine is last: it opens the store too, so it waits until the tutorial is over.
    enum Order : int {
        kComputer = 0,
        kPriceTags = 1,
        kDoor = 2,
        kCounter = 3,
        kShopSign = 4,
        kClothMachine = 5
    };

    // What the player did that a step may ask for; the step's content names it (`Name`).
    enum class Done {
        RackFilled,
        PriceTagOpened,
        ShopOpened,
        PickedUp,
        Dropped,
        PackOpened,
        PowerBoxUsed,
        LightSwitched
    };
    static const char* Name(Done d) {
        switch (d) {
            case Done::RackFilled:
                return "rackFilled";
            case Done::PriceTagOpened:
                return "priceTag";
            case Done::ShopOpened:
                return "shopOpened";
            case Done::PickedUp:
                return "pickUp";
            case Done::Dropped:
                return "drop";
            case Done::PackOpened:
                return "packOpened";
            case Done::PowerBoxUsed:
                return "powerBox";
            case Done::LightSwitched:
                return "lightSwitch";
        }
        return "";
    }

    virtual ~TutorialSteps() = default;
    virtual void ShowTutorial() = 0;
    // Moves the tutorial on when the step shown asks for `what`; true when it did. Every action
    // that finishes a step reports through this, so a repeated or early action never skips one.
    virtual bool StepDone(Done /*what*/) { return false; }
    virtual void Activate_Objects_Collider() = 0;
    // Writes the hint panel (the term translated), e.g. the payment's "Tap on Currency".
    virtual void ShowInstructions(const std::string& /*term*/) {}
    // An object of another module takes part: its colliders stay off until its turn in `order`.
    // Called at the object's start while the tutorial runs.
    virtual void RegisterObject(GameObject& /*object*/, int /*order*/) {}
    // The checkout settled a customer's payment (by card or in cash) while the tutorial runs.
    virtual void SaleSettled(bool /*byCard*/) {}

    static TutorialSteps* Current() { return current_; }
    static void Register(TutorialSteps* t) { current_ = t; }
    static void Unregister(TutorialSteps* t) {
        if (current_ == t) current_ = nullptr;
    }

private:
    static inline TutorialSteps* current_ = nullptr;
};

}  // namespace qm
