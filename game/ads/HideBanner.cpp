#include "game/ads/HideBanner.h"

#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/NativeAdsController.h"

namespace qm {

namespace {
// The native ads manager's flag: a screen without it (no native ads in the scene) has none to set.
void setCanShowBanner(bool can) {
    if (NativeAdsManager* m = NativeAdsManager::Instance()) m->CanShowBanner = can;
}
}  // namespace

void HideBanner::onEnable() {
    setCanShowBanner(false);
    try {
        AddsCalling* a = AddsCalling::Instance();
        if (!a) return;
        a->HideBanner();
        // The facade's repeating routine: banners that finish loading late are caught too.
        if (watch_) a->stopRoutine(watch_);
        Ref<AddsCalling> facade = a;
        watch_ = a->RunFunctionForDuration(
            [facade] {
                if (AddsCalling* f = facade.get()) f->HideBanner();
            },
            kWatchSeconds, kEverySeconds);
    } catch (...) {
    }
}

void HideBanner::onDisable() {
    setCanShowBanner(true);
    try {
        AddsCalling* a = AddsCalling::Instance();
        if (!a) return;
        if (watch_) a->stopRoutine(watch_);
        watch_ = 0;
        a->ShowBanner();
    } catch (...) {
    }
}

void TimelineAdsController::onDisable() {
    Adds* s = Adds::Instance();
    AddsCalling* a = AddsCalling::Instance();
    if (s && a && s->DisableAds == Adds::Status::No && s->Banner == Adds::BannerType::None) a->HideBanner();
}

}  // namespace qm
