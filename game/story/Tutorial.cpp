#include "game/story/Tutorial.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/data/PrefKeys.h"

namespace qm {


void Tutorial::awake() {
    GameObject* control = tutorialObject.get();
    if (control) {
        Transform* parent = control->transform().parent();
        DefaultParent = parent ? &parent->gameObject() : nullptr;
        IndexOrderNo = control->transform().siblingIndex();
        control->setActive(true);
    }
    TutorialParent = overlay ? overlay : Ref<GameObject>(&gameObject());
    if (ui::Button* b = ManualBtn.get()) manualBinding_ = b->onClick.addListener([this] { ManualBtnChk(); });
}

void Tutorial::ShowTutorial() {
    TutorialSystem();
}

void Tutorial::ShowTutorial(float delay) {
    startRoutine(Delayed(delay, true));
}

void Tutorial::ShowTutorialOneTime(float delay) {
    if (PrefKeys::tutorialDone()) return;
    startRoutine(Delayed(delay, false));
}

Routine Tutorial::Delayed(float delay, bool real) {
    // No screen input while the spotlight is about to appear.
    if (ui::EventSystem* es = ui::EventSystem::current()) {
        eventSystem = &es->gameObject();
        es->gameObject().setActive(false);
    }
    if (real)
        co_await waitReal(delay);
    else
        co_await wait(delay);
    TutorialSystem();
}

void Tutorial::TutorialSystem() {
    if (PrefKeys::tutorialDone()) return;
    if (GameObject* es = eventSystem.get()) es->setActive(true);
    GameObject* lift = TutorialParent.get();
    if (lift) lift->setActive(true);
    if (GameObject* control = tutorialObject.get(); control && lift) {
        control->transform().setParent(&lift->transform(), false);
        control->transform().setSiblingIndex(1);
    }
    ShowingTutorial = true;
    stopping_ = false;
    dragged_ = 0;
    controlsStatus(false);
    if (ui::EventSystem* es = ui::EventSystem::current()) es->setEnabled(true);
}

void Tutorial::update() {
    if (!ShowingTutorial) return;
    AxisInputCheck();
    KeyInputCheck();
}

void Tutorial::AxisInputCheck() {
    if (!ShowingTutorial) return;
    TouchInput& in = engine().service<TouchInput>();
    if (!AxisInput.empty() && in.axis(AxisInput) > 0) {
        startRoutine(StopRoutine());
        return;
    }
    if (DragAxes.empty() || DragDistance <= 0) return;
    for (const std::string& a : DragAxes) dragged_ += std::abs(in.axis(a));
    if (dragged_ >= DragDistance) startRoutine(StopRoutine());
}

void Tutorial::KeyInputCheck() {
    if (!ShowingTutorial || ButtonInput.empty()) return;
    if (engine().service<TouchInput>().buttonDown(ButtonInput)) startRoutine(StopRoutine());
}

void Tutorial::ManualBtnChk() {
    if (!ShowingTutorial) return;
    startRoutine(StopRoutine());
    if (ui::Button* b = ManualBtn.get(); b && manualBinding_ >= 0) b->onClick.removeListener(manualBinding_);
    manualBinding_ = -1;
}

Routine Tutorial::StopRoutine() {
    ShowingTutorial = false;
    if (stopping_) co_return;
    stopping_ = true;
    co_await wait(TutorialOffTime);
    OnEventDone.invoke();
    if (GameObject* control = tutorialObject.get()) {
        if (GameObject* parent = DefaultParent.get()) {
            control->transform().setParent(&parent->transform(), false);
            control->transform().setSiblingIndex(IndexOrderNo);
        }
    }
    controlsStatus(true);
    stopping_ = false;
    // Last: hiding an overlay that is this object ends this routine.
    if (GameObject* lift = TutorialParent.get()) lift->setActive(false);
}

void Tutorial::Stop_It() {
    if (gameObject().activeInHierarchy() && ShowingTutorial) startRoutine(StopRoutine());
}

void Tutorial::EndTutorial() {
    Prefs::setInt(PrefKeys::TutorialDone, 1);
}

void Tutorial::controlsStatus(bool val) {
    for (const Ref<TouchControl>& r : OtherControls)
        if (TouchControl* c = r.get()) c->setEnabled(val);
}

}  // namespace qm
