/*
 * Drives a scene change from request to activation: a background load is started with activation
 * held back, and a coroutine shows its progress each frame and releases it near the end. The load
 * handle is shared with the coroutine, so a newer request can cancel the older one.
 */
#include "game/flow/Loading_Manager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Element.h"
#include "game/flow/FlowTimes.h"

namespace qm {

Ref<Loading_Manager> Loading_Manager::instance_;

Loading_Manager* Loading_Manager::instance() {
    return instance_.get();
}

void Loading_Manager::awake() {
    instance_ = this;
}

void Loading_Manager::onDestroy() {
    // A newer manager may already hold the slot, and it must stay registered.
    if (instance_ == this) instance_.reset();
}

void Loading_Manager::Load_Scene(const std::string& str) {
    if (load_) load_->cancelled = true;
    stopRoutine(routine_);
    // A request made from a paused game would otherwise carry the stopped time into the next
    // scene.
    engine().time().timeScale = 1;
    if (GameObject* p = Loading_Panel.get()) p->setActive(true);
    load_ = engine().loadSceneAsync(str);
    load_->allowSceneActivation = false;
    FlowTimes& t = FlowTimes::get();
    t.loadRequested = FlowTimes::Clock::now();
    t.loadScene = str;
    ShowProgress(0);
    routine_ = startRoutine(Loading(load_));
}

Routine Loading_Manager::Loading(std::shared_ptr<SceneLoad> op) {
    while (!op->isDone && !op->cancelled) {
        ShowProgress(op->progress);
        // Activation stays blocked until this threshold.
        if (op->progress >= 0.9f) op->allowSceneActivation = true;
        co_await nextFrame();
    }
    // Activation replaced this scene unless the load was additive; then the panel goes.
    if (GameObject* p = Loading_Panel.get()) p->setActive(false);
    // Clears only its own load, never one that has since replaced it.
    if (load_ == op) load_.reset();
}

void Loading_Manager::ShowProgress(float p) {
    // With a width of 600, progress 0.45 gives a bar of 270 and the text "45%".
    if (ui::Element* e = progressFill.get()) e->sizeDelta.x = progressWidth * p;
    if (ui::Text* t = progressText.get()) t->text = std::to_string(int(std::lround(p * 100))) + "%";
}

void LoadThroughLoadingScreen(Engine& engine, const std::string& scene) {
    if (Loading_Manager* l = Loading_Manager::instance())
        l->Load_Scene(scene);
    else
        engine.loadScene(scene);
}

}  // namespace qm
