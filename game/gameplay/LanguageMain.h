#pragma once
// The language list of the settings panel; at start it marks the entry the save remembers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/CurrentLanguage.h"

namespace qm {

class LanguageMain : public Component {
public:
    static LanguageMain* Instance();

    std::vector<Ref<CurrentLanguage>> languages;

protected:
    void awake() override;
    void start() override;
};

}  // namespace qm
