#pragma once
// Reads the authored task list (content/story/tasks.json). Entries must carry IDs equal to
// their index; a malformed file yields an empty list and one error line.
#include <string>
#include <vector>

#include "game/story/TaskData.h"

namespace qm {

struct TaskListContent {
    static std::vector<TaskData> Parse(const std::string& jsonText, std::string* error = nullptr);
    static std::vector<TaskData> Load(const std::string& path, std::string* error = nullptr);
    // content/story/tasks.json under the game's content folder.
    static std::string DefaultPath();
};

}  // namespace qm
