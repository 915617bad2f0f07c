#pragma once
// Small text helpers shared by the HUD systems: writing a label that may be absent, the
// localised term of a player-facing text, and the money format "$" + two decimals.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace qm {

struct Texts {
    static void Set(const Ref<ui::Text>& label, const std::string& s) {
        if (ui::Text* t = label.get()) t->text = s;
    }
    static std::string Get(const Ref<ui::Text>& label) {
        ui::Text* t = label.get();
        return t ? t->text : std::string();
    }
    // The translation of `term` in the current language (the term itself in English).
    static std::string Translate(const std::string& term);
    // Shows `term` translated; a label with a Localize component keeps following language
    // switches.
    static void SetTerm(const Ref<ui::Text>& label, const std::string& term);
    // "$" followed by the value with two decimals: 12.5 -> "$12.50".
    static std::string Money(float value);
    // The value with two decimals, no currency sign.
    static std::string TwoDecimals(float value);
};

}  // namespace qm
