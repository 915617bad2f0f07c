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
    enum Order : int { kComputer = 0, kPriceTags = 1, kDoor = 2, kCounter = 3, kShopSign = 4 };

    virtual ~TutorialSteps() = default;
    virtual void ShowTutorial() = 0;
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
