#pragma once
// The hint chain of the first shop day: a hint panel with one translated instruction per step,
// and the objects that take part, registered at start with their colliders off and switched
// back on one by one in their order as steps are completed. All of it is inert once
// "ToturialDone" is 1.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/TutorialSteps.h"

namespace qm {
namespace ui {
class Text;
}

struct Tutorial_Data {
    std::string str;                  // term of the instruction
    std::string until;                // the action that finishes it (TutorialSteps::Name, or the scene's)
    Ref<GameObject> tutorialTrigger;  // shown when the step starts (may be empty)
    Event<> currentTutorialStartEvent;
    Event<> currentTutorialEndEvent;  // carried for the scene; never invoked here
};

class SendCollider;

class TutorialHandler : public Component, public TutorialSteps {
public:
    static TutorialHandler* Instance();

    Ref<GameObject> tutorialPanel;
    Ref<GameObject> tutorialOkButton;  // on the hint panel, for the steps that only explain
    Ref<ui::Text> tutorialText;
    std::vector<Tutorial_Data> tutorial_Data;
    int tutorialCounter = 0;  // next step to show
    std::vector<Ref<SendCollider>> colliderList;
    int colliderCounter = 0;  // next registered object to switch on

    // Starts the next step; does nothing once the tutorial is done or past the last step.
    void ShowTutorial() override;
    // Switches on the next registered object; calls beyond the list are ignored.
    void Activate_Objects_Collider() override;
    void ShowInstructions(const std::string& str) override;
    // Gives the object a SendCollider at `order` (it registers at its start, as every one does).
    void RegisterObject(GameObject& object, int order) override;
    // Fires saleSettled while the tutorial runs.
    void SaleSettled(bool byCard) override;
    void EndTutorial();
    void SortTheList();
    void Stored_Collider();

    // Index of the step on the panel now (-1 before the first).
    int CurrentStep() const { return tutorialCounter - 1; }
    // Scene events that finish one particular step call this, so that a repeated or early
    // action never skips a step: it advances only while `step` is the one shown.
    bool ShowTutorialAfter(int step);
    // The same for the step that asks for `until`: it advances only while that step is shown.
    bool ShowTutorialUntil(const std::string& until);
    bool StepDone(Done what) override;

    void Register(SendCollider& c);

    // Fired one frame after the scene starts while the tutorial runs, once every object has
    // registered (the scene orders the list and shows the first step there).
    Event<> tutorialStartEvent;
    // Set before the scene's first frame by a story scene that plays first (an opening cut-scene):
    // the tutorial then begins only when BeginTutorial() is called.
    bool startDeferred = false;
    void BeginTutorial();
    // Fired by the closing step once "ToturialDone" is stored: the customers start here.
    Event<> tutorialEndedEvent;
    // A customer's payment settled at the counter during the tutorial (true: by card).
    Event<bool> saleSettled;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool sorted_ = false;
    bool begun_ = false;
    bool registered_ = false;
};

// On every object of the shop that takes part in the tutorial.
class SendCollider : public Component {
public:
    int colliderIndex = 0;  // the object's place in the switch-on order
    // Fired when the tutorial switches this object on (for objects whose part is more than their
    // own collider, e.g. a group of price tags).
    Event<> switchedOn;

    void SetCollidersEnabled(bool on);
    bool IsOn() const { return on_; }

protected:
    void start() override;

private:
    bool on_ = true;
};

}  // namespace qm
