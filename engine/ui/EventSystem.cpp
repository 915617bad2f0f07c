/*
 * Registers each enabled event system with the UiSystem and asks that service which one is in
 * charge. current() gives null when the engine or the service is absent.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace qm::ui {

EventSystem* EventSystem::current() {
    if (!Engine::exists()) return nullptr;
    UiSystem* ui = Engine::current().findService<UiSystem>();
    return ui ? ui->eventSystem() : nullptr;
}

void EventSystem::onEnable() {
    engine().service<UiSystem>().addEventSystem(*this);
}

void EventSystem::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->removeEventSystem(*this);
}

}  // namespace qm::ui
