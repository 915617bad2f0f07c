/*
 * Writes the translation of a term into the object's ui::Text when enabled, when setTerm runs and
 * after each language switch.
 */
#include "engine/l10n/Localize.h"

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Text.h"

namespace qm {

void Localize::setTerm(std::string t) {
    term = std::move(t);
    refresh();
}

void Localize::refresh() {
    if (auto* text = gameObject().getComponent<ui::Text>())
        text->text = engine().service<Localization>().translate(term);
}

void Localize::onEnable() {
    listener_ = engine().service<Localization>().languageChanged.addListener([this] { refresh(); });
    refresh();
}

void Localize::onDisable() {
    // A missing Localization service is tolerated here: there is then nothing to unregister from.
    if (auto* l = engine().findService<Localization>()) l->languageChanged.removeListener(listener_);
}

}  // namespace qm
