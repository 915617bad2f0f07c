#pragma once
// The analytics consent prompt: on a start with a collector configured ("AnalyticsUrl") and no
// answer kept ("AnalyticsConsent" absent from settings.json) it shows its panel; nothing leaves
// the machine until the player answers.
// The answer is kept in settings.json; the settings panel changes it later.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class GDPRScript : public Component {
public:
    Ref<GameObject> panel;  // the prompt with its Yes / No buttons

    // Bound to the panel's buttons.
    void Answer(bool granted);

protected:
    void start() override;
};

}  // namespace qm
