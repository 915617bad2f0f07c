#pragma once
// The task list: one current task shown in the task panel; any system reports progress by task
// ID and a report counts only for the current task. Completions are saved and survive restarts;
// the progress of a counted task does not.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/story/TaskData.h"

namespace qm {
namespace ui {
class Text;
}

class TaskManager : public Component {
public:
    static TaskManager* Instance();

    std::vector<TaskData> taskData;  // IDs equal indices; the last entry closes the list
    Ref<GameObject> taskPanel;
    Ref<ui::Text> taskText;
    Ref<ui::Text> extraDescriptionText;  // the progress line, e.g. "2/5"
    int taskMainCounter = 0;             // tasks completed so far; saved as GameData.taskCounter
    int taskCounterWithoutSave = 0;      // reports for the current counted task; not saved

    void LoadTaskData();
    void StartTask();
    void Task(int ID);
    void TaskCompletion(int ID);
    void TaskCompletionWithExtraDesc(int ID);
    void TaskCompleteForcefully(int ID);
    void SaveCompletedTaskData(int ID, const std::string& taskName, const std::string& taskDescription,
                               bool isCompleted);
    // After the card opening view: shows the panel again if the list had a task on it and the
    // last task is not completed.
    void TaskPanelStatus();

    // Index of the current task: the first open task whose ID is at most that of the task at
    // position taskMainCounter; -1 when every task is done.
    int CurrentTaskIndex() const;

protected:
    void awake() override;
    void start() override;

private:
    bool Counts(int ID) const;
    // Shows the current task, or hides the panel when there is none or it is a gambling task
    // while card play is off.
    void ShowCurrentTask();
    void ShowTask(const TaskData& t);
    void SetPanel(bool shown);
    void SaveTaskCounter();
    bool shownByList_ = false;  // the list last put a task on the panel (not hidden it)
};

}  // namespace qm
