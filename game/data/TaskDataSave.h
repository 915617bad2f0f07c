#pragma once
// One task completion, appended when a task completes.
#include <cstdint>
#include <optional>
#include <string>

struct TaskDataSave {
    std::optional<std::string> taskName;
    int32_t ID = 0;
    std::optional<std::string> taskDescription;
    bool isCompleted = false;

    friend bool operator==(const TaskDataSave&, const TaskDataSave&) = default;
};
