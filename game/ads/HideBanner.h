#pragma once
// On a screen that must stay free of banners: while its object is active the banner is hidden,
// also one that arrives late (checked every 0.5 s for 5 s); when it goes the banner comes back.
// Named after the operation it performs; the facade's own HideBanner() is what it calls.
#include "engine/core/Component.h"

namespace qm {

class HideBanner : public Component {
public:
    static constexpr float kWatchSeconds = 5.0f;  // real time
    static constexpr float kEverySeconds = 0.5f;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    RoutineId watch_ = 0;
};

// Under a timeline: when it goes, with ads on and no banner chosen, the banner is hidden.
class TimelineAdsController : public Component {
protected:
    void onDisable() override;
};

}  // namespace qm
