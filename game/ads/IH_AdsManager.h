#pragma once
// The in-house promotion views the facade reaches by slot, and the base every such view derives
// from (CrossPromoController). Showing or hiding an empty slot does nothing, so a scene without
// views quietly shows no in-house promotion.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

// One promotion view: a window that is active while a promotion is shown.
class InHouseView : public Component {
public:
    Ref<GameObject> PromoWindow;
    bool IsShowing = false;

    virtual void ShowAd() {}
    virtual void HideInhouseAd() {}
    bool windowActive() const { return PromoWindow && PromoWindow->activeSelf(); }

    // Promotion videos on disk in this run (kept by the video downloader).
    static inline int DownloadedVideoCount = 0;
};

class IH_AdsManager : public Component {
public:
    enum class Slot : int { Big = 0, Native = 1, TopBanner = 2, SmartBanner = 3, InHouseAd = 4, Icon = 5 };
    static constexpr int kSlots = 6;

    static IH_AdsManager* Instance();

    std::array<Ref<InHouseView>, kSlots> slots;
    std::vector<Ref<InHouseView>> promoControllers;  // the filled slots, in slot order

    InHouseView* view(Slot s) const { return slots[std::size_t(s)].get(); }
    // The view's ShowAd / HideInhouseAd when the slot is filled; otherwise nothing.
    void ShowInHouseAd(Slot s);
    void HideInHouseAd(Slot s);
    bool IsShowing(Slot s) const;
    // Destroys the objects of every registered view at once and empties the list.
    void DestroyCrossPromo();

    // Through the registry when one exists, else nothing (no views in this scene).
    static void Show(Slot s);
    static void Hide(Slot s);

protected:
    void awake() override;
};

}  // namespace qm
