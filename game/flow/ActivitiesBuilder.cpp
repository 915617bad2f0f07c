// The shop's activities and their cut-scenes, added to the "Gameplay" scene.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VirtualCamera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Element.h"
#include "game/flow/Activities.h"
#include "game/flow/FlowScenes.h"
#include "game/scenes/HudBuilder.h"
#include "game/story/StoryScenes.h"
#include "game/story/TutorialHandler.h"

namespace qm {

namespace {
glm::quat yawPitch(float yaw, float pitch) {
    return glm::quat(glm::radians(glm::vec3(pitch, yaw, 0)));
}

struct Shot {
    glm::vec3 from;
    glm::quat fromRot;
    glm::vec3 to;
    glm::quat toRot;
};

struct ActivityContent {
    const char* name;
    const char* title;  // the caption shown over the cut-scene (a term)
    glm::vec3 start;
    float startYaw;
    double seconds;
    Shot shot;
    bool evening = false;  // the story's first evening is told after this one's cut-scene
};

// Level 1 opens the shop from the street, level 2 a quiet evening among the card tables, level 3
// the morning rush seen from above the street.
const ActivityContent kActivities[] = {
    {"OpeningDay",
     "Day one: the shop opens",
     {0, 0, 2.6f},
     180,
     6.0,
     {{0, 2.6f, 13}, yawPitch(180, 8), {0, 1.7f, 5.2f}, yawPitch(180, 2)}},
    {"CardNight",
     "Card night at the shop",
     {-2, 0, 0},
     90,
     7.0,
     {{-4.3f, 2.5f, -3.3f}, yawPitch(35, 18), {3.9f, 2.2f, -3.3f}, yawPitch(-35, 15)},
     true},
    {"RushHour",
     "Rush hour: customers at the door",
     {2.2f, 0, 0.5f},
     -90,
     6.5,
     {{0, 7, 11}, yawPitch(180, 30), {0, 2.2f, 6.5f}, yawPitch(180, 10)}},
};
}  // namespace

void buildActivities(Scene& s) {
    GameObject* hud = s.find("HUD");
    GameObject& root = s.createObject("Activities");

    // The cut-scene frame on the HUD: running time, caption and the skip button.
    auto& tm = root.addComponent<TimelineManager>();
    Ref<TimelineManager> tmRef = &tm;
    auto& volume = s.createObject("TimelineVolume", &root.transform()).addComponent<PostProcessVolume>();
    volume.weight = 0;
    volume.priority = 10;
    volume.profile.vignette = 0.75f;
    volume.profile.saturation = -0.2f;
    volume.profile.contrast = 0.12f;
    volume.profile.colorFilter = {1.05f, 0.98f, 0.9f};
    tm.timelineVolume = &volume;
    if (hud) {
        GameObject& panel =
            HudBuilder::Panel(*hud, "TimelineDurationPanel", {0, 0}, {220, 80}, {360, 70}, {0, 0, 0, 0.55f})
                .gameObject();
        tm.timelineDurationText = &HudBuilder::Label(panel, "TimelineDurationText", {0.5f, 0.5f}, {0, 0},
                                                     {340, 64}, "00:00 / 00:00", 36);
        panel.setActive(false);
        tm.durationPanel = &panel;
        ui::Button& skip = HudBuilder::Button(*hud, "TimelineSkipBtn", {1, 0}, {-170, 80}, {260, 90}, "SKIP");
        skip.onClick.bindPersistent([tmRef] {
            if (TimelineManager* t = tmRef.get()) t->SkipTimeline();
        });
        skip.gameObject().setActive(false);
        tm.timelineSkipBtn = &skip;
        tm.displaySkipBtn = &skip.gameObject();
    }

    auto& manager = root.addComponent<ActivityManager>();
    int level = 0;
    for (const ActivityContent& c : kActivities) {
        const std::string n = c.name;
        GameObject& actObj = s.createObject("Activity_" + n, &root.transform());
        GameObject& startPoint = s.createObject(n + "_Start", &root.transform());
        startPoint.transform().localPosition = c.start;
        startPoint.transform().setLocalEulerAngles({0, c.startYaw, 0});

        // The cut-scene: its frame object switched on for the length, a camera flight, a caption.
        GameObject& cut = s.createObject(n + "_Cutscene", &root.transform());
        GameObject& frame = s.createObject(n + "_CutsceneFrame", &cut.transform());
        GameObject& cams = s.createObject(n + "_CutsceneCameras", &frame.transform());
        GameObject& camObj = s.createObject(n + "_ShotCamera", &cams.transform());
        camObj.transform().setParent(nullptr);  // flown in world space by the timeline
        cams.transform().setParent(&cut.transform());
        camObj.transform().setParent(&cams.transform());
        camObj.transform().setPosition(c.shot.from);
        camObj.transform().setRotation(c.shot.fromRot);
        camObj.addComponent<VirtualCamera>().priority = 50;
        cams.setActive(false);
        auto& ev = frame.addComponent<TimelineEvent>();
        ev.cameras = &cams;
        frame.setActive(false);

        auto timeline = std::make_shared<Timeline>();
        timeline->setDuration(c.seconds);
        timeline->add<ActivationTrack>(&frame).window(0, c.seconds);
        timeline->add<TransformTrack>(&camObj)
            .key(0, c.shot.from, c.shot.fromRot)
            .key(c.seconds, c.shot.to, c.shot.toRot);
        if (hud) {
            ui::Text& caption =
                HudBuilder::TermLabel(*hud, n + "_Caption", {0.5f, 0}, {0, 200}, {1400, 90}, c.title, 54);
            caption.gameObject().setActive(false);
            timeline->add<ActivationTrack>(&caption.gameObject()).window(0.8, c.seconds - 0.8);
        }
        auto& director = cut.addComponent<PlayableDirector>();
        director.timeline = timeline;
        // Played to its end or skipped, the cut-scene hands over to the story's first
        // conversations and then the tutorial (once; a new player's first hint would otherwise
        // lie under the caption). The director's stop, not the frame's switch-off, which also
        // happens when the scene is unloaded mid-scene.
        const bool evening = c.evening;
        director.stopped.bindPersistent([evening] {
            auto begin = [] {
                if (TutorialHandler* t = TutorialHandler::Instance()) t->BeginTutorial();
            };
            if (StoryScenes* story = StoryScenes::Instance())
                story->AfterCutscene(evening, begin);
            else
                begin();
        });
        auto& controller = cut.addComponent<TimelineController>();
        controller.director = &director;
        controller.showSkipBtn = true;

        auto& act = actObj.addComponent<Activity>();
        act.PlayerInitPosition = &startPoint;
        act.OnInitDelayTimer = 0.5f;
        Ref<TimelineController> ctl = &controller;
        act.OnInit.bindPersistent([ctl] {
            if (TimelineController* t = ctl.get()) t->PlayTimeline();
        });
        manager.Activity.push_back({level++, &act});
    }
    // The manager chooses the activity once the scene runs.
    Ref<ActivityManager> mRef = &manager;
    root.addComponent<EventTriggers>().onStart.bindPersistent([mRef] {
        ActivityManager* m = mRef.get();
        if (!m) return;
        m->Init();
        // The chosen activity opens with its cut-scene: the tutorial waits for it.
        if (m->currentActivity)
            if (TutorialHandler* t = TutorialHandler::Instance()) t->startDeferred = true;
    });
}

}  // namespace qm
