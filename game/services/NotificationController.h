#pragma once
// Sets the local notifications up when the app starts: every reminder left from an earlier run is
// removed (the player is back).
#include "engine/core/Component.h"

namespace qm {

class NotificationController : public Component {
public:
    static NotificationController* Instance();  // the first instance created keeps it

    float DelayInRequest = 4;  // kept for the scene's authors; not read

protected:
    void awake() override;
    void start() override;
};

}  // namespace qm
