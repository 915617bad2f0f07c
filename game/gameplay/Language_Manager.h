#pragma once
// The button-row language selector: each button carries a LanguageSelector; pressing one makes
// its language current and remembers the pressed button's place in the row in the save.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace qm {

class Language_Manager : public Component {
public:
    std::vector<Ref<ui::Button>> languages_Btns;
    Ref<ui::Button> Apply_Btn;

    // The button row binds each button to this with its own place in the row.
    void OnPressed(int index);
};

}  // namespace qm
