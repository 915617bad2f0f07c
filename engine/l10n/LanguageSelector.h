#pragma once
// Names one language (English name, native name or code) on a language button; apply() makes it
// the current language when the service knows it.
#include <string>

#include "engine/core/Component.h"

namespace qm {

class LanguageSelector : public Component {
public:
    std::string language;

    bool isKnown() const;
    // False, and nothing changes, for a language the service does not have.
    bool apply();
};

}  // namespace qm
