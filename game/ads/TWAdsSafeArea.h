#pragma once
// Fits a panel into the screen's safe area (clear of notches and rounded corners) by setting its
// anchors; acts only in portrait. Simulated devices let a desktop developer see a notched
// phone's layout.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/Screen.h"

namespace qm {

namespace ui {
class Element;
}

class TWAdsSafeArea : public Component {
public:
    enum class SimDevice : int { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
    // Chosen by the developer; None: the device's own safe area.
    static inline SimDevice Sim = SimDevice::None;

    Ref<ui::Element> Panel;
    ScreenArea LastSafeArea;
    int LastScreenWidth = 0, LastScreenHeight = 0;
    bool LastOrientationSet = false;  // none recorded yet (auto-rotation)
    ScreenOrientation LastOrientation = ScreenOrientation::Portrait;
    bool ConformX = true, ConformY = true;
    bool Logging = false;
    bool IsPortrait = false;

    // Fractions of the screen (x, y, width, height), portrait then landscape.
    static glm::vec4 Simulated(SimDevice d, bool portrait);

    void Refresh();
    ScreenArea GetSafeArea();
    void ApplySafeArea(ScreenArea r);

protected:
    void onEnable() override;
    void start() override;
    void update() override;
};

}  // namespace qm
