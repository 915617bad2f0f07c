/*
 * Null-tolerant text helpers: an absent label is skipped, and without an engine a term comes back
 * untranslated.
 */
#include "game/gameplay/Texts.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/Localize.h"

namespace qm {

std::string Texts::Translate(const std::string& term) {
    if (term.empty() || !Engine::exists()) return term;
    return Engine::current().service<Localization>().translate(term);
}

void Texts::SetTerm(const Ref<ui::Text>& label, const std::string& term) {
    ui::Text* t = label.get();
    if (!t) return;
    // The component gets the raw term, not a translation, since it does the translating itself.
    if (Localize* loc = t->gameObject().getComponent<Localize>())
        loc->setTerm(term);
    else
        t->text = Translate(term);
}

std::string Texts::TwoDecimals(float value) {
    // Room enough for the largest float: 39 digits, a sign, the point and two decimals.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", double(value));
    return buf;
}

std::string Texts::Money(float value) {
    // "-$1.50", never "$-1.50"; a value that rounds to zero shows no sign.
    const std::string digits = TwoDecimals(std::abs(value));
    // Compared after rounding: -0.004 gives "0.00" and so shows "$0.00".
    const bool negative = value < 0 && digits != "0.00";
    return (negative ? "-$" : "$") + digits;
}

}  // namespace qm
