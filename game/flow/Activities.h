#pragma once
// The story's scene tools in the shop: activities (one per level of the level selection, each
// with its start point and start events), cut-scenes on the timeline player with their frame
// (cameras, the post-processing volume faded in and out, the touch controls hidden, a running
// time and a skip button), and lifecycle events exposed as scene events.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

class Activity : public Component {
public:
    Ref<GameObject> PlayerInitPosition;  // optional
    int Cash = 100;                      // carried for the scene; not read
    float OnInitDelayTimer = 0;
    float OnCompleteDelayTimer = 0;  // carried for the scene; not read
    Event<> OnInit, OnComplete, OnFailed;

    void Init();
    void OnActivityInit();
    void ActivityComplete(float t);
    void ActivityFailed();

protected:
    void awake() override;
    void onEnable() override;

private:
    Routine InitAfterDelay();
    bool created_ = false;
};

struct ActivityData {
    int LevelIndex = 0;
    Ref<Activity> m_Activity;
};

class ActivityManager : public Component {
public:
    static ActivityManager* Instance();
    std::vector<ActivityData> Activity;
    Ref<qm::Activity> currentActivity;

    void Init();  // bound to a scene event
    void NextActivity();

protected:
    void awake() override;
    void onDestroy() override;
};

class TimelineController : public Component {
public:
    Ref<PlayableDirector> director;
    bool showSkipBtn = true;
    bool isEndTimeline = false;  // carried for the scene; not read

    void PlayTimeline();
};

class TimelineEvent : public Component {
public:
    Ref<GameObject> cameras;
    Event<> timelineStartEvent, timelineEndEvent;

protected:
    void onEnable() override;
    void onDisable() override;
};

class TimelineManager : public Component {
public:
    static TimelineManager* Instance();

    Ref<TimelineController> currentTimelineController;
    Ref<ui::Button> timelineSkipBtn;
    Ref<GameObject> displaySkipBtn;
    Ref<PostProcessVolume> timelineVolume;
    bool IsTimelinePlaying = false;
    Ref<GameObject> durationPanel;
    Ref<ui::Text> timelineDurationText;
    bool isTimelineSkipped = false;  // carried for the scene
    Ref<PlayableDirector> playableDirector;

    static constexpr float kVolumeSeconds = 1.0f;
    static constexpr double kSkipBeforeEnd = 0.1;

    void VolumeInOut(bool status);
    void SkipTimeline();
    // "01:01 / 01:35": whole minutes and the whole seconds of the rest, played / total.
    static std::string DurationText(double played, double total);

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;
};

class EventTriggers : public Component {
public:
    Event<> onAwake, onEnableEvent, onDisableEvent, onStart;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
};

}  // namespace qm
