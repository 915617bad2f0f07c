#pragma once
// The place of a platform's tracking prompt. A desktop has none: the consent question is
// GDPRScript's, so the start routine ends at once and ShowTracking does nothing.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace qm {

class AppTracking : public Component {
public:
    static AppTracking* Instance();  // the first instance created keeps it

    float DelayInTracking = 9;  // seconds before a tracking prompt would show
    bool Manual = false;        // the prompt only on request

    void ShowTracking() {}

protected:
    void awake() override;
};

}  // namespace qm
