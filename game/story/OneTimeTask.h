#pragma once
// Chooses the next step of the opening story from the stored flags, and sets flags from scene
// events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace qm {

class OneTimeTask : public Component {
public:
    Event<> OneTimeTaskEvent;  // at start, while the tutorial is not done
    Event<> ShopBuyEvent;
    Event<> GarbageCollectedEvent;
    Event<> TutorialEvent;

    void CheckTask();
    void SetPref();
    void SetPref(const std::string& pref);

protected:
    void start() override;
};

}  // namespace qm
