#include "game/flow/Activities.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager.h"

namespace qm {

namespace {
Ref<ActivityManager> gActivityManager;
Ref<TimelineManager> gTimelineManager;
}  // namespace

// Activity ------------------------------------------------------------------------------------

void Activity::awake() {
    // Activities are only ever switched on by the manager.
    created_ = true;
    gameObject().setActive(false);
}

void Activity::onEnable() {
    if (!created_ || !gameObject().activeInHierarchy()) return;
    Init();
}

void Activity::Init() {
    if (GameObject* p = PlayerInitPosition.get())
        if (GameManager* gm = GameManager::Instance()) gm->SetPlayerPosition(p->transform());
    startRoutine(InitAfterDelay());
}

void Activity::OnActivityInit() {
    startRoutine(InitAfterDelay());
}

Routine Activity::InitAfterDelay() {
    co_await wait(OnInitDelayTimer);
    OnInit.invoke();
}

void Activity::ActivityComplete(float) {
    OnComplete.invoke();
}

void Activity::ActivityFailed() {
    OnFailed.invoke();
}

// ActivityManager -----------------------------------------------------------------------------

ActivityManager* ActivityManager::Instance() {
    return gActivityManager.get();
}

void ActivityManager::awake() {
    if (!gActivityManager) gActivityManager = this;  // the first one keeps it
}

void ActivityManager::onDestroy() {
    if (gActivityManager == this) gActivityManager.reset();
}

void ActivityManager::Init() {
    NextActivity();
}

void ActivityManager::NextActivity() {
    for (ActivityData& a : Activity)
        if (qm::Activity* act = a.m_Activity.get()) act->gameObject().setActive(false);
    currentActivity.reset();
    const int level = Prefs::getInt(PrefKeys::Activity);
    for (ActivityData& a : Activity) {
        if (a.LevelIndex != level) continue;
        if (qm::Activity* act = a.m_Activity.get()) {
            act->gameObject().setActive(true);
            currentActivity = act;
        }
        break;
    }
}

// Timelines -----------------------------------------------------------------------------------

void TimelineController::PlayTimeline() {
    TimelineManager* tm = TimelineManager::Instance();
    if (tm)
        if (GameObject* skip = tm->displaySkipBtn.get()) skip->setActive(showSkipBtn);
    if (PlayableDirector* d = director.get()) d->play();
    if (tm) tm->currentTimelineController = this;
}

void TimelineEvent::onEnable() {
    TimelineManager* tm = TimelineManager::Instance();
    if (GameObject* c = cameras.get()) c->setActive(true);
    if (tm) {
        if (GameObject* p = tm->durationPanel.get()) p->setActive(true);
        tm->IsTimelinePlaying = true;
    }
    timelineStartEvent.invoke();
    if (tm) tm->VolumeInOut(true);
}

void TimelineEvent::onDisable() {
    TimelineManager* tm = TimelineManager::Instance();
    if (tm) {
        if (GameObject* s = tm->displaySkipBtn.get()) s->setActive(false);
        if (GameObject* p = tm->durationPanel.get()) p->setActive(false);
    }
    if (GameObject* c = cameras.get()) c->setActive(false);
    if (tm) tm->IsTimelinePlaying = false;
    timelineEndEvent.invoke();
    if (tm) tm->VolumeInOut(false);
}

TimelineManager* TimelineManager::Instance() {
    return gTimelineManager.get();
}

void TimelineManager::awake() {
    gTimelineManager = this;
}

void TimelineManager::onDestroy() {
    if (gTimelineManager == this) gTimelineManager.reset();
}

void TimelineManager::VolumeInOut(bool status) {
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(status);
    PostProcessVolume* v = timelineVolume.get();
    if (!v) return;
    auto& tw = engine().service<Tweens>();
    tw.kill("TimelineVolume");
    Ref<PostProcessVolume> ref = v;
    tw.to<float>([ref] { return ref ? ref->weight : 0.0f; },
                 [ref](const float& w) {
                     if (PostProcessVolume* p = ref.get()) p->weight = w;
                 },
                 status ? 1.0f : 0.0f, kVolumeSeconds)
        .setId("TimelineVolume");
}

std::string TimelineManager::DurationText(double played, double total) {
    auto mmss = [](double s) {
        long whole = long(std::floor(std::max(0.0, s)));
        char b[32];
        std::snprintf(b, sizeof b, "%02ld:%02ld", whole / 60, whole % 60);
        return std::string(b);
    };
    return mmss(played) + " / " + mmss(total);
}

void TimelineManager::update() {
    if (!IsTimelinePlaying) return;
    TimelineController* c = currentTimelineController.get();
    PlayableDirector* d = c ? c->director.get() : nullptr;
    if (!d) return;
    if (ui::Text* t = timelineDurationText.get()) t->text = DurationText(d->time(), d->duration());
}

void TimelineManager::SkipTimeline() {
    TimelineController* c = currentTimelineController.get();
    if (PlayableDirector* d = c ? c->director.get() : nullptr) d->setTime(d->duration() - kSkipBeforeEnd);
    if (GameManager* gm = GameManager::Instance()) {
        gm->ShowRewardedAds();
        gm->GoogleAnalytic("TimelineSkipVideoAds");
    }
}

// EventTriggers -------------------------------------------------------------------------------

void EventTriggers::awake() {
    onAwake.invoke();
}
void EventTriggers::onEnable() {
    onEnableEvent.invoke();
}
void EventTriggers::onDisable() {
    onDisableEvent.invoke();
}
void EventTriggers::start() {
    onStart.invoke();
}

}  // namespace qm
