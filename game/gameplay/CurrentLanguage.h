#pragma once
// One entry of the language list: a button carrying a LanguageSelector, its highlight and its
// label. Pressing it makes its language current and remembers the entry in the save.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace qm {

class CurrentLanguage : public Component {
public:
    Ref<GameObject> highlighter;
    Ref<ui::Text> languageText;

    static inline const glm::vec4 kChosen{0, 1, 0, 1}, kOther{1, 1, 1, 1};

    void Click_Task();
    // Shows or hides this entry as the chosen one.
    void Mark(bool chosen);
};

}  // namespace qm
