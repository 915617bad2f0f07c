#pragma once
// A screen region that hosts a native ad, and the watchdog that keeps late in-house banner and
// native views off for a while after such a region closes.
#include "engine/core/Component.h"

namespace qm {

class NativeAdsController : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

class NativeAdsManager : public Component {
public:
    static NativeAdsManager* Instance();

    bool CheckBanner = false;
    bool CheckNative = false;
    bool CanShowBanner = true;  // false while a HideBanner screen is open; read by nothing yet

    static constexpr float kResetSeconds = 5.0f;  // real time

    // Restarts the reset routine: both checks clear kResetSeconds from now.
    void Reset();

protected:
    void awake() override;
    void update() override;

private:
    Routine ResetLater();
    RoutineId reset_ = 0;
};

}  // namespace qm
