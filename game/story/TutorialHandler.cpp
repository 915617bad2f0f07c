#include "game/story/TutorialHandler.h"

#include <algorithm>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"

namespace qm {

TutorialHandler* TutorialHandler::Instance() {
    return InstanceSlot<TutorialHandler>::get();
}

void TutorialHandler::awake() {
    InstanceSlot<TutorialHandler>::set(this);
    TutorialSteps::Register(this);
}

void TutorialHandler::start() {
    if (PrefKeys::tutorialDone()) return;
    startRoutine([](TutorialHandler* self) -> Routine {
        co_await nextFrame();
        self->registered_ = true;
        if (!self->startDeferred) self->BeginTutorial();
    }(this));
}

void TutorialHandler::BeginTutorial() {
    // Once per scene, after every object has registered (one frame after the scene started);
    // asked earlier, it begins then.
    if (!registered_) {
        startDeferred = false;
        return;
    }
    if (begun_ || PrefKeys::tutorialDone()) return;
    begun_ = true;
    tutorialStartEvent.invoke();
}

void TutorialHandler::onDestroy() {
    TutorialSteps::Unregister(this);
}

void TutorialHandler::ShowTutorial() {
    if (PrefKeys::tutorialDone()) return;
    if (tutorialCounter < 0 || tutorialCounter >= int(tutorial_Data.size())) return;
    Tutorial_Data& step = tutorial_Data[size_t(tutorialCounter)];
    if (GameObject* p = tutorialPanel.get()) p->setActive(true);
    // The counter moves first: a start event may itself finish its step at once.
    ++tutorialCounter;
    Texts::SetTerm(tutorialText, step.str);
    if (GameObject* t = step.tutorialTrigger.get()) t->setActive(true);
    step.currentTutorialStartEvent.invoke();
}

bool TutorialHandler::ShowTutorialAfter(int step) {
    if (PrefKeys::tutorialDone() || CurrentStep() != step) return false;
    ShowTutorial();
    return true;
}

bool TutorialHandler::ShowTutorialUntil(const std::string& until) {
    const int step = CurrentStep();
    if (until.empty() || step < 0 || step >= int(tutorial_Data.size()) ||
        tutorial_Data[size_t(step)].until != until)
        return false;
    return ShowTutorialAfter(step);
}

bool TutorialHandler::StepDone(Done what) {
    return ShowTutorialUntil(Name(what));
}

void TutorialHandler::Activate_Objects_Collider() {
    if (colliderCounter < 0 || colliderCounter >= int(colliderList.size())) return;
    SendCollider* c = colliderList[size_t(colliderCounter)].get();
    ++colliderCounter;
    if (c) {
        c->SetCollidersEnabled(true);
        c->switchedOn.invoke();
    }
}

void TutorialHandler::ShowInstructions(const std::string& str) {
    if (GameObject* p = tutorialPanel.get()) p->setActive(true);
    Texts::SetTerm(tutorialText, str);
}

void TutorialHandler::RegisterObject(GameObject& object, int order) {
    if (PrefKeys::tutorialDone()) return;
    if (object.getComponent<SendCollider>()) return;
    object.addComponent<SendCollider>().colliderIndex = order;
}

void TutorialHandler::SaleSettled(bool byCard) {
    if (!PrefKeys::tutorialDone()) saleSettled.invoke(byCard);
}

void TutorialHandler::EndTutorial() {
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
}

void TutorialHandler::SortTheList() {
    std::stable_sort(colliderList.begin(), colliderList.end(), [](const auto& a, const auto& b) {
        const int ia = a ? a->colliderIndex : 0, ib = b ? b->colliderIndex : 0;
        return ia < ib;
    });
    sorted_ = true;
    Activate_Objects_Collider();
}

void TutorialHandler::Stored_Collider() {
    for (const Ref<SendCollider>& r : colliderList)
        if (SendCollider* c = r.get()) c->SetCollidersEnabled(true);
}

void TutorialHandler::Register(SendCollider& c) {
    // Objects placed during the tutorial (after the list was ordered) take their place by index
    // among the objects not yet switched on, so the order of the content holds for them too.
    if (!sorted_) {
        colliderList.push_back(&c);
        return;
    }
    auto from = colliderList.begin() + std::min<std::ptrdiff_t>(colliderCounter, colliderList.size());
    auto at = std::find_if(from, colliderList.end(), [&](const Ref<SendCollider>& r) {
        return r && r->colliderIndex > c.colliderIndex;
    });
    colliderList.insert(at, &c);
}

void SendCollider::SetCollidersEnabled(bool on) {
    on_ = on;
    for (Collider* col : gameObject().getComponents<Collider>()) col->setEnabled(on);
}

void SendCollider::start() {
    if (PrefKeys::tutorialDone()) return;
    TutorialHandler* h = TutorialHandler::Instance();
    if (!h) return;
    h->Register(*this);
    SetCollidersEnabled(false);
}

}  // namespace qm
