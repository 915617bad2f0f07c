#include "game/story/TaskManager.h"

#include <algorithm>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {

bool cardPlayOn() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->canShowGambling;
}
}  // namespace

TaskManager* TaskManager::Instance() {
    return InstanceSlot<TaskManager>::get();
}

void TaskManager::awake() {
    InstanceSlot<TaskManager>::set(this);
}

void TaskManager::start() {
    LoadTaskData();
    if (PrefKeys::tutorialDone()) StartTask();
}

int TaskManager::CurrentTaskIndex() const {
    if (taskData.empty()) return -1;
    // Forced completions can push the position past the end; the closing entry bounds it.
    int pos = std::clamp(taskMainCounter, 0, int(taskData.size()) - 1);
    int limit = taskData[pos].ID;
    for (size_t i = 0; i < taskData.size(); ++i)
        if (!taskData[i].isCompleted && taskData[i].ID <= limit) return int(i);
    return -1;
}

bool TaskManager::Counts(int ID) const {
    if (ID < 0 || ID >= int(taskData.size())) return false;
    for (size_t i = 0; i < taskData.size(); ++i)
        if (!taskData[i].isCompleted && taskData[i].ID <= ID) return int(i) == ID;
    return false;
}

void TaskManager::TaskCompletion(int ID) {
    if (!Counts(ID)) return;
    taskData[ID].isCompleted = true;
    Task(ID);
}

void TaskManager::TaskCompletionWithExtraDesc(int ID) {
    if (!Counts(ID)) return;
    TaskData& t = taskData[ID];
    ++taskCounterWithoutSave;
    Texts::Set(extraDescriptionText,
               std::to_string(taskCounterWithoutSave) + "/" + std::to_string(t.taskCounter));
    if (taskCounterWithoutSave < t.taskCounter) return;
    Texts::Set(extraDescriptionText, "");
    taskCounterWithoutSave = 0;
    t.isCompleted = true;
    t.taskCompletedEvent.invoke();
    Task(ID);
}

void TaskManager::Task(int ID) {
    if (taskMainCounter >= int(taskData.size()) - 1) {
        SetPanel(false);
        return;
    }
    const TaskData& done = taskData[ID];
    SaveCompletedTaskData(ID, done.taskName, done.taskDescription, done.isCompleted);
    ++taskMainCounter;
    SaveTaskCounter();
    ShowCurrentTask();
}

void TaskManager::ShowCurrentTask() {
    int cur = CurrentTaskIndex();
    if (cur >= 0 && (!taskData[cur].isGamblingTask || cardPlayOn()))
        ShowTask(taskData[cur]);
    else
        SetPanel(false);
}

void TaskManager::TaskCompleteForcefully(int ID) {
    if (ID < 0 || ID >= int(taskData.size())) return;
    // A second force of the same task would advance the position without a completion, so
    // later completions would stop being saved; it is a no-op instead.
    if (taskData[ID].isCompleted) return;
    // Forcing the task on the panel would leave a finished task there while the next one takes
    // the reports, so the panel moves on; a task forced ahead of the list leaves it alone.
    const bool wasShown = shownByList_ && CurrentTaskIndex() == ID;
    TaskData& t = taskData[ID];
    t.isCompleted = true;
    SaveCompletedTaskData(ID, t.taskName, t.taskDescription, t.isCompleted);
    ++taskMainCounter;
    SaveTaskCounter();
    if (wasShown) {
        taskCounterWithoutSave = 0;
        ShowCurrentTask();
    }
}

void TaskManager::SaveCompletedTaskData(int ID, const std::string& taskName,
                                        const std::string& taskDescription, bool isCompleted) {
    GameData* d = LiveGame::Data();
    if (!d) return;
    TaskDataSave rec;
    rec.taskName = taskName;
    rec.ID = ID;
    rec.taskDescription = taskDescription;
    rec.isCompleted = isCompleted;
    if (!d->taskData) d->taskData.emplace();
    d->taskData->push_back(rec);
    LiveGame::SaveAndLoad();
}

void TaskManager::SaveTaskCounter() {
    GameData* d = LiveGame::Data();
    if (!d) return;
    d->taskCounter = taskMainCounter;
    LiveGame::SaveAndLoad();
}

void TaskManager::LoadTaskData() {
    GameData* d = LiveGame::Data();
    if (!d) return;
    taskMainCounter = d->taskCounter;
    if (!d->taskData) return;
    for (const auto& rec : *d->taskData)
        if (rec.ID >= 0 && rec.ID < int(taskData.size())) taskData[rec.ID].isCompleted = true;
}

void TaskManager::StartTask() {
    if (taskMainCounter >= int(taskData.size()) - 1) return;
    int cur = CurrentTaskIndex();
    if (cur < 0) return;
    const TaskData& t = taskData[cur];
    if (t.isGamblingTask && !cardPlayOn()) return;
    ShowTask(t);
}

void TaskManager::TaskPanelStatus() {
    // Restores the panel only if the list had a task on it: a hidden gambling task, the tutorial
    // before the hand-over, or a finished list would otherwise show stale or empty text.
    if (shownByList_ && !taskData.empty() && !taskData.back().isCompleted) SetPanel(true);
}

void TaskManager::ShowTask(const TaskData& t) {
    SetPanel(true);
    shownByList_ = true;
    Texts::SetTerm(taskText, t.taskDescription);
    Texts::Set(extraDescriptionText, "0/" + std::to_string(t.taskCounter));
}

void TaskManager::SetPanel(bool shown) {
    if (!shown) shownByList_ = false;
    if (GameObject* p = taskPanel.get()) p->setActive(shown);
}

}  // namespace qm
