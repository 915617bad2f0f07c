#include "game/ads/LevelsAdsHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/Adds.h"
#include "game/ads/IH_AdsManager.h"

namespace qm {

namespace {
bool adsDisabled() {
    Adds* s = Adds::Instance();
    return s && s->DisableAds == Adds::Status::Yes;
}
}  // namespace

void LevelsAdsHandler::awake() {
    if (adsDisabled()) {
        removed_ = true;
        engine().destroy(&gameObject());
        return;
    }
    // The place among the list's own entries (the other promotions not counted): those come and go
    // in any order, so a plain sibling index would drift.
    SiblingIndex = 0;
    if (Transform* parent = transform().parent())
        for (Transform* c : parent->children()) {
            if (c == &transform()) break;
            if (!c->gameObject().getComponent<LevelsAdsHandler>()) ++SiblingIndex;
        }
    if (!m_ScrollRect) m_ScrollRect = gameObject().getComponentInParent<ui::ScrollView>();
    if (!m_ScrollViewAdd) m_ScrollViewAdd = gameObject().getComponentInChildren<InHouseView>(true);
    AssignIndex();
    if (removed_) return;
    if (InHouseView* v = m_ScrollViewAdd.get())
        if (GameObject* w = v->PromoWindow.get()) w->setActive(false);
    Leave();
}

void LevelsAdsHandler::Leave() {
    // Out of the list until the promotion is ready, so the list shows no empty gap.
    placed_ = false;
    transform().setParent(nullptr, true);
    startRoutine(Place());
}

void LevelsAdsHandler::update() {
    if (removed_) return;
    if (adsDisabled()) {
        removed_ = true;
        engine().destroy(&gameObject());
        return;
    }
    InHouseView* v = m_ScrollViewAdd.get();
    if (placed_ && !(v && v->windowActive())) Leave();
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
    // After SiblingIndex of the list's own entries and after the promotions placed before this one.
    int at = 0, entries = 0;
    for (Transform* c : content->transform().children()) {
        if (LevelsAdsHandler* h = c->gameObject().getComponent<LevelsAdsHandler>()) {
            if (h->SiblingIndex > SiblingIndex ||
                (h->SiblingIndex == SiblingIndex && h->InhouseIndex > InhouseIndex))
                break;
        } else if (entries++ >= SiblingIndex) {
            break;
        }
        ++at;
    }
    transform().setParent(&content->transform(), false);
    transform().setSiblingIndex(at);
    transform().localScale = glm::vec3(1.0f);
    placed_ = true;
}

}  // namespace qm
