#include "game/gameplay/Texts.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"

namespace qm {

std::string Texts::Translate(const std::string& term) {
    if (term.empty() || !Engine::exists()) return term;
    return Engine::current().service<Localization>().translate(term);
}

std::string Texts::TwoDecimals(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", double(value));
    return buf;
}

std::string Texts::Money(float value) { return "$" + TwoDecimals(value); }

}  // namespace qm
