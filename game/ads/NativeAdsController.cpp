/*
 * Opening a native ad region requests the native ad, and the in-house SmartBanner view if no
 * banner is chosen; closing it hides them and raises two check flags. While a flag is up,
 * NativeAdsManager::update looks each frame for its view, hides it once found open and lowers the
 * flag. A timed routine lowers whatever is left.
 */
#include "game/ads/NativeAdsController.h"

#include "engine/core/InstanceSlot.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/IH_AdsManager.h"

namespace qm {
namespace {

using Slot = IH_AdsManager::Slot;

// Without an Adds instance ads count as enabled, while noBanner() then answers false.
bool adsEnabled() {
    Adds* a = Adds::Instance();
    return !a || a->DisableAds == Adds::Status::No;
}

bool noBanner() {
    Adds* a = Adds::Instance();
    return a && a->Banner == Adds::BannerType::None;
}

}  // namespace

void NativeAdsController::onEnable() {
    if (!adsEnabled()) return;
    AddsCalling* f = AddsCalling::Instance();
    if (f) f->CanShowNativeAd = true;
    // Lowered before anything is shown, or the watchdog could hide the views this region is
    // opening.
    if (NativeAdsManager* m = NativeAdsManager::Instance()) m->CheckBanner = m->CheckNative = false;
    if (f) f->ShowNativeAd();
    if (noBanner()) IH_AdsManager::Show(Slot::SmartBanner);
}

void NativeAdsController::onDisable() {
    if (!adsEnabled()) return;
    AddsCalling* f = AddsCalling::Instance();
    if (f) f->CanShowNativeAd = false;
    NativeAdsManager* m = NativeAdsManager::Instance();
    if (m) m->CheckBanner = m->CheckNative = true;
    if (f) f->HideNativeBanner();
    if (noBanner()) IH_AdsManager::Hide(Slot::SmartBanner);
    if (m) m->Reset();
}

NativeAdsManager* NativeAdsManager::Instance() {
    return InstanceSlot<NativeAdsManager>::get();
}

void NativeAdsManager::awake() {
    InstanceSlot<NativeAdsManager>::setIfEmpty(this);
}

void NativeAdsManager::update() {
    IH_AdsManager* ih = IH_AdsManager::Instance();
    if (!ih) return;
    if (CheckBanner && noBanner())
        if (InHouseView* v = ih->view(Slot::SmartBanner); v && v->windowActive()) {
            v->HideInhouseAd();
            CheckBanner = false;
        }
    if (CheckNative)
        if (InHouseView* v = ih->view(Slot::Native); v && (v->windowActive() || v->IsShowing)) {
            v->HideInhouseAd();
            CheckNative = false;
        }
}

void NativeAdsManager::Reset() {
    // Regions closing at 0 s and 3 s leave one timer, so the checks clear at 8 s, not at 5 s.
    if (reset_) stopRoutine(reset_);
    reset_ = startRoutine(ResetLater());
}

Routine NativeAdsManager::ResetLater() {
    co_await waitReal(kResetSeconds);
    CheckBanner = CheckNative = false;
    reset_ = 0;
}

}  // namespace qm
