#include "game/ads/LevelsAdsHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/Adds.h"
#include "game/ads/IH_AdsManager.h"

namespace qm {

void LevelsAdsHandler::awake() {
    Adds* s = Adds::Instance();
    if (s && s->DisableAds == Adds::Status::Yes) {
        removed_ = true;
        engine().destroy(&gameObject());
        return;
    }
    SiblingIndex = transform().siblingIndex();
    if (!m_ScrollRect) m_ScrollRect = gameObject().getComponentInParent<ui::ScrollView>();
    if (!m_ScrollViewAdd) m_ScrollViewAdd = gameObject().getComponentInChildren<InHouseView>(true);
    AssignIndex();
    if (removed_) return;
    if (InHouseView* v = m_ScrollViewAdd.get())
        if (GameObject* w = v->PromoWindow.get()) w->setActive(false);
    // Out of the list until the promotion is ready, so the list shows no empty gap.
    transform().setParent(nullptr, true);
    startRoutine(Place());
}

void LevelsAdsHandler::AssignIndex() {
    if (InhouseIndex != -1) return;
    int highest = -1;
    for (LevelsAdsHandler* h : engine().findObjectsOfType<LevelsAdsHandler>(true))
        if (h != this && !h->removed_) highest = std::max(highest, h->InhouseIndex);
    const int candidate = highest + 1;
    if (candidate >= kMaxPerScene) {
        removed_ = true;
        engine().destroy(&gameObject());
        return;
    }
    InhouseIndex = candidate;
    useVideo = InhouseIndex < InHouseView::DownloadedVideoCount;
}

Routine LevelsAdsHandler::Place() {
    co_await until([this] {
        InHouseView* v = m_ScrollViewAdd.get();
        return v && v->windowActive();
    });
    ui::ScrollView* list = m_ScrollRect.get();
    ui::Element* content = list ? list->content.get() : nullptr;
    if (!content) co_return;
    transform().setParent(&content->transform(), false);
    transform().setSiblingIndex(SiblingIndex);
    transform().localScale = glm::vec3(1.0f);
}

}  // namespace qm
