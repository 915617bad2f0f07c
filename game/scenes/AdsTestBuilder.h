#pragma once
// The ads test panel of development builds (QM_ADS_TEST_PANEL): a button per ad request, the
// remote configuration's state, the ad settings list and the integration checklist, fitted into
// the safe area. Open at start with --ads-test (TWAdsTest::OpenAtStart) or from the settings
// panel's "Ads test" button.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

class TWAdsTest;

struct AdsTestBuilder {
    static constexpr int kCanvasOrder = 50;  // above the settings panel, below the in-house views it opens
    // Whether this build carries the panel.
    static bool Enabled();
    // The panel (null in builds without it).
    static TWAdsTest* Build(Scene& s);
    // The settings panel's button that opens it (nothing in builds without it).
    static void SettingsButton(GameObject& settingsBox);
};

}  // namespace qm
