#pragma once
// The tutorial steps that picking up, dropping, racks, price tags and the checkout advance. The tutorial
// registers the one implementation; without it picking and dropping advance nothing.
#include <string>

namespace qm {

class TutorialSteps {
public:
    virtual ~TutorialSteps() = default;
    virtual void ShowTutorial() = 0;
    virtual void Activate_Objects_Collider() = 0;
    // Writes the hint panel (the term translated), e.g. the payment's "Tap on Currency".
    virtual void ShowIntructions(const std::string& /*term*/) {}

    static TutorialSteps* Current() { return current_; }
    static void Register(TutorialSteps* t) { current_ = t; }
    static void Unregister(TutorialSteps* t) {
        if (current_ == t) current_ = nullptr;
    }

private:
    static inline TutorialSteps* current_ = nullptr;
};

}  // namespace qm
