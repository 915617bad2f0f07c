#include "game/story/Toturial.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/data/PrefKeys.h"

namespace qm {


void Toturial::awake() {
    GameObject* control = toturialObject.get();
    if (control) {
        Transform* parent = control->transform().parent();
        DefaultParent = parent ? &parent->gameObject() : nullptr;
        IndexOrderNo = control->transform().siblingIndex();
        control->setActive(true);
    }
    ToturialParent = overlay ? overlay : Ref<GameObject>(&gameObject());
    if (ui::Button* b = ManualBtn.get()) manualBinding_ = b->onClick.addListener([this] { ManualBtnChk(); });
}

void Toturial::ShowToturial() {
    ToturialSystem();
}

void Toturial::ShowToturial(float delay) {
    startRoutine(Delayed(delay, true));
}

void Toturial::ShowToturialOneTime(float delay) {
    if (PrefKeys::tutorialDone()) return;
    startRoutine(Delayed(delay, false));
}

Routine Toturial::Delayed(float delay, bool real) {
    // No screen input while the spotlight is about to appear.
    if (ui::EventSystem* es = ui::EventSystem::current()) {
        eventSystem = &es->gameObject();
        es->gameObject().setActive(false);
    }
    if (real)
        co_await waitReal(delay);
    else
        co_await wait(delay);
    ToturialSystem();
}

void Toturial::ToturialSystem() {
    if (PrefKeys::tutorialDone()) return;
    if (GameObject* es = eventSystem.get()) es->setActive(true);
    GameObject* lift = ToturialParent.get();
    if (lift) lift->setActive(true);
    if (GameObject* control = toturialObject.get(); control && lift) {
        control->transform().setParent(&lift->transform(), false);
        control->transform().setSiblingIndex(1);
    }
    ShowingToturial = true;
    stopping_ = false;
    controlsStatus(false);
    if (ui::EventSystem* es = ui::EventSystem::current()) es->setEnabled(true);
}

void Toturial::update() {
    if (!ShowingToturial) return;
    AxisInputCheck();
    KeyInputCheck();
}

void Toturial::AxisInputCheck() {
    if (!ShowingToturial || AxisInput.empty()) return;
    if (engine().service<TouchInput>().axis(AxisInput) > 0) startRoutine(StopRoutine());
}

void Toturial::KeyInputCheck() {
    if (!ShowingToturial || ButtonInput.empty()) return;
    if (engine().service<TouchInput>().buttonDown(ButtonInput)) startRoutine(StopRoutine());
}

void Toturial::ManualBtnChk() {
    if (!ShowingToturial) return;
    startRoutine(StopRoutine());
    if (ui::Button* b = ManualBtn.get(); b && manualBinding_ >= 0) b->onClick.removeListener(manualBinding_);
    manualBinding_ = -1;
}

Routine Toturial::StopRoutine() {
    ShowingToturial = false;
    if (stopping_) co_return;
    stopping_ = true;
    co_await wait(ToturialOffTime);
    OnEventDone.invoke();
    if (GameObject* control = toturialObject.get()) {
        if (GameObject* parent = DefaultParent.get()) {
            control->transform().setParent(&parent->transform(), false);
            control->transform().setSiblingIndex(IndexOrderNo);
        }
    }
    controlsStatus(true);
    stopping_ = false;
    // Last: hiding an overlay that is this object ends this routine.
    if (GameObject* lift = ToturialParent.get()) lift->setActive(false);
}

void Toturial::Stop_It() {
    if (gameObject().activeInHierarchy() && ShowingToturial) startRoutine(StopRoutine());
}

void Toturial::EndToturial() {
    Prefs::setInt(PrefKeys::ToturialDone, 1);
}

void Toturial::controlsStatus(bool val) {
    for (const Ref<TouchControl>& r : OtherControls)
        if (TouchControl* c = r.get()) c->setEnabled(val);
}

}  // namespace qm
