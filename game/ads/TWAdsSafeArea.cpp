/*
 * Turns the safe area from pixels into anchor fractions of the screen and writes them to a panel.
 * start finds the panel and does the first pass, then update calls Refresh each frame, which goes
 * on to ApplySafeArea only when the area, screen size or orientation differs from the last
 * recorded values. IsPortrait gates both start and update.
 */
#include "game/ads/TWAdsSafeArea.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Element.h"
#include "game/ads/Adds.h"

namespace qm {

glm::vec4 TWAdsSafeArea::Simulated(SimDevice d, bool portrait) {
    switch (d) {
        case SimDevice::iPhoneX:
            return portrait ? glm::vec4(0, 0.04187192f, 1, 0.9039409f)
                            : glm::vec4(0.05418719f, 0.056f, 0.8916256f, 0.944f);
        case SimDevice::iPhoneXsMax:
            return portrait ? glm::vec4(0, 0.03794643f, 1, 0.9129464f)
                            : glm::vec4(0.04910714f, 0.05072464f, 0.9017857f, 0.9492754f);
        case SimDevice::Pixel3XL_LSL:
            return portrait ? glm::vec4(0, 0, 1, 0.9422297f) : glm::vec4(0, 0, 0.9422297f, 1);
        // In landscape the free strip is on the left here: x 0.0578 plus width 0.9422 reaches 1,
        // while the case above starts at 0 and ends at 0.9422.
        case SimDevice::Pixel3XL_LSR:
            return portrait ? glm::vec4(0, 0, 1, 0.9422297f) : glm::vec4(0.05777027f, 0, 0.9422297f, 1);
        case SimDevice::None:
            break;
    }
    return {0, 0, 1, 1};
}

// The orientation is sampled only here, so a later turn of the screen does not switch the fitting
// on or off until the component is enabled again.
void TWAdsSafeArea::onEnable() {
    Adds* a = Adds::Instance();
    IsPortrait = a ? a->IsPortrait() : engine().service<Screen>().isPortrait();
}

void TWAdsSafeArea::start() {
    if (!IsPortrait) return;
    if (!Panel) Panel = gameObject().getComponent<ui::Element>();
    if (!Panel) {
        Log::error("ads", "Cannot apply safe area - no layout rectangle found on " + gameObject().name);
        engine().destroy(&gameObject());
        return;
    }
    Refresh();
}

void TWAdsSafeArea::update() {
    if (IsPortrait && Panel) Refresh();
}

void TWAdsSafeArea::Refresh() {
    const ScreenArea safe = GetSafeArea();
    Screen& screen = engine().service<Screen>();
    const ScreenOrientation o = screen.orientation();
    // LastOrientationSet makes the first call go through even when every other value happens to
    // equal its default.
    if (safe == LastSafeArea && screen.width() == LastScreenWidth && screen.height() == LastScreenHeight &&
        LastOrientationSet && o == LastOrientation)
        return;
    LastScreenWidth = screen.width();
    LastScreenHeight = screen.height();
    LastOrientation = o;
    LastOrientationSet = true;
    ApplySafeArea(safe);
}

ScreenArea TWAdsSafeArea::GetSafeArea() {
    Screen& screen = engine().service<Screen>();
    if (Sim == SimDevice::None) return screen.safeArea();
    const float w = float(screen.width()), h = float(screen.height());
    // The shape is taken from the current size, not from IsPortrait; a square screen counts as
    // landscape.
    const glm::vec4 f = Simulated(Sim, w < h);
    return {f.x * w, f.y * h, f.z * w, f.w * h};
}

void TWAdsSafeArea::ApplySafeArea(ScreenArea r) {
    // The area is recorded before the Conform flags change r. Refresh compares with the unmodified
    // area, so storing the adjusted one would make it apply again every frame.
    LastSafeArea = r;
    Screen& screen = engine().service<Screen>();
    const float W = float(screen.width()), H = float(screen.height());
    if (!ConformX) r.x = 0, r.width = W;
    if (!ConformY) r.y = 0, r.height = H;
    ui::Element* panel = Panel.get();
    if (panel && W > 0 && H > 0) {
        // With the iPhoneX portrait values the anchors run from y 0.0419 to 0.0419 + 0.9039 =
        // 0.9458, leaving about 5% free beyond the upper one.
        const glm::vec2 min{r.x / W, r.y / H};
        const glm::vec2 max{(r.x + r.width) / W, (r.y + r.height) / H};
        if (min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0) {
            panel->anchorMin = min;
            panel->anchorMax = max;
        }
    }
    if (Logging) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "New safe area applied to %s: x=%g, y=%g, w=%g, h=%g on full extents w=%g, h=%g",
                      gameObject().name.c_str(), r.x, r.y, r.width, r.height, W, H);
        Log::info("ads", line);
    }
}

}  // namespace qm
