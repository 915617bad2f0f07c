#pragma once
// One entry of the task list, as authored with the scene (content/story/tasks.json).
#include <string>

#include "engine/core/Event.h"

namespace qm {

struct TaskData {
    std::string taskName;         // saved with a completion, never shown
    int ID = 0;                   // equals the entry's index in the list
    int taskCounter = 1;          // reports needed by a counted task
    std::string taskDescription;  // localisation term of the task text
    bool isCompleted = false;
    bool isGamblingTask = false;  // not shown while card play is off
    Event<> taskCompletedEvent;   // invoked when a counted task completes
};

}  // namespace qm
