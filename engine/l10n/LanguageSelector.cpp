/*
 * Both calls pass `language` to the Localization service, which does the matching, switching and
 * storing.
 */
#include "engine/l10n/LanguageSelector.h"

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"

namespace qm {

bool LanguageSelector::isKnown() const {
    return engine().service<Localization>().hasLanguage(language);
}

bool LanguageSelector::apply() {
    return engine().service<Localization>().setLanguage(language);
}

}  // namespace qm
