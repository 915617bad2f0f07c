/*
 * Lays the view out as soon as it is enabled, then polls the screen's shape for a short while so
 * an early turn of the device is picked up. SetOrientation works everything out from the current
 * state, so repeated calls give the same result. routine_ holds the polling routine's id for
 * onDisable to stop, and Repeat sets it back to 0 when it ends by itself.
 */
#include "game/ads/ScreenOrientation_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/ads/DeviceTypeChecker.h"

namespace qm {

void ScreenOrientation_Handler::onEnable() {
    SetOrientation();
    routine_ = startRoutine(Repeat());
}

void ScreenOrientation_Handler::onDisable() {
    if (routine_) stopRoutine(routine_), routine_ = 0;
}

Routine ScreenOrientation_Handler::Repeat() {
    const double start = engine().time().unscaledTime;
    while (engine().time().unscaledTime - start < kRepeatSeconds) {
        SetOrientation();
        co_await waitReal(kRepeatEvery);
    }
    routine_ = 0;
}

void ScreenOrientation_Handler::SetImageTransform(ui::Element& uiElement, glm::vec2 pos, glm::vec2 size) {
    uiElement.setAnchoredPosition(pos);
    uiElement.sizeDelta = size;
}

void ScreenOrientation_Handler::SetOrientation() {
    const bool portrait = engine().service<Screen>().isPortrait();
    ui::Element& el = ui::Element::of(gameObject());
    if (m_Inhouse == InHouseType::Native) {
        GameObject* parent = (portrait ? Portrait_Container : Landscape_Container).get();
        // The parent is compared first, so the repeated calls move the view only when its
        // container has changed; without a container it stays where it is.
        if (parent && gameObject().transform().parent() != &parent->transform())
            gameObject().transform().setParent(&parent->transform(), false);
        el.stretch();
        for (GameObject* c : {Landscape_Container.get(), Portrait_Container.get()}) {
            if (!c) continue;
            // Both containers' own images are switched off and both objects kept active, whichever
            // of them now holds the view.
            if (auto* img = c->getComponent<ui::Image>()) img->setEnabled(false);
            c->setActive(true);
        }
        return;
    }
    if (!portrait)
        SetImageTransform(el, {0, 0}, {0, 850});
    else if (DeviceTypeChecker::GetDeviceType(engine()) == DeviceTypeChecker::ENUM_Device_Type::Phone)
        SetImageTransform(el, {0, 350}, {0, 480});
    else
        SetImageTransform(el, {0, 250}, {0, 600});
}

}  // namespace qm
