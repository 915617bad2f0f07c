/*
 * Routes a show or hide request from the static entry points through the registered instance to
 * the view in the asked slot. Waking copies the filled slots into promoControllers, and
 * DestroyCrossPromo works from that list, not from the slots.
 */
#include "game/ads/IH_AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/InstanceSlot.h"

namespace qm {

IH_AdsManager* IH_AdsManager::Instance() {
    return InstanceSlot<IH_AdsManager>::get();
}

void IH_AdsManager::awake() {
    InstanceSlot<IH_AdsManager>::setIfEmpty(this);
    promoControllers.clear();
    for (auto& s : slots)
        if (s) promoControllers.push_back(s);
}

void IH_AdsManager::ShowInHouseAd(Slot s) {
    if (InHouseView* v = view(s)) v->ShowAd();
}

void IH_AdsManager::HideInHouseAd(Slot s) {
    if (InHouseView* v = view(s)) v->HideInhouseAd();
}

void IH_AdsManager::DestroyCrossPromo() {
    // A view may already be gone by now, so each Ref is resolved before its object is touched.
    for (auto& v : promoControllers)
        if (InHouseView* view = v.get()) engine().destroy(&view->gameObject());
    promoControllers.clear();
}

bool IH_AdsManager::IsShowing(Slot s) const {
    InHouseView* v = view(s);
    return v && v->IsShowing;
}

void IH_AdsManager::Show(Slot s) {
    if (IH_AdsManager* m = Instance()) m->ShowInHouseAd(s);
}

void IH_AdsManager::Hide(Slot s) {
    if (IH_AdsManager* m = Instance()) m->HideInHouseAd(s);
}

}  // namespace qm
