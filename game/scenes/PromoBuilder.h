#pragma once
// The shop's in-house promotion views on their own canvas: the registry with one view per slot
// (app-open, native, top and adaptive banner, full-screen promotion, icon), the native-ad
// watchdog, and the containers the native view moves between for the screen's shape.
#include "engine/core/Scene.h"

namespace qm {

class IH_AdsManager;

struct PromoBuilder {
    static constexpr int kCanvasOrder = 100;  // above the shop's panels, below the SDK's ads
    static IH_AdsManager& Build(Scene& s);
};

}  // namespace qm
