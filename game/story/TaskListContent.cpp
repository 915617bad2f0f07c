/*
 * Turns the task list's JSON text into TaskData entries, all or nothing. Load reads the file and
 * hands the text to Parse, which checks entries in order and stops at the first bad one. Failures
 * go through taskListError, so an empty result means failure and the reason is in the log and in
 * the caller's error string, if given.
 */
#include "game/story/TaskListContent.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace qm {

namespace {
// Returns the empty list itself, so a check can report and leave in one statement.
std::vector<TaskData> taskListError(std::string* error, const std::string& why) {
    Log::error("story", "task list: " + why);
    if (error) *error = why;
    return {};
}
}  // namespace

std::vector<TaskData> TaskListContent::Parse(const std::string& jsonText, std::string* error) {
    // The false turns parse exceptions off; bad syntax gives a discarded value, tested on the next
    // line.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("tasks") || !doc["tasks"].is_array())
        return taskListError(error, "expected an object with a \"tasks\" array");
    std::vector<TaskData> out;
    for (const auto& e : doc["tasks"]) {
        if (!e.is_object()) return taskListError(error, "task " + std::to_string(out.size()) + " is not an object");
        TaskData t;
        // Whole numbers only: a float beyond int's range cannot be converted at all.
        auto whole = [&](const char* key, int absent) -> std::optional<int> {
            return e.contains(key) ? JsonReader::integer(e[key]) : std::optional<int>(absent);
        };
        const std::optional<int> id = whole("ID", -1), counter = whole("taskCounter", 1);
        if (!id || !counter)
            return taskListError(error, "task " + std::to_string(out.size()) + ": \"ID\" and \"taskCounter\" are whole numbers");
        t.ID = *id;
        t.taskCounter = *counter;
        // value() covers a missing key but throws when the key holds another type, such as a
        // number for taskName.
        try {
            t.taskName = e.value("taskName", std::string());
            t.taskDescription = e.value("taskDescription", std::string());
            t.isGamblingTask = e.value("isGamblingTask", false);
        } catch (const nlohmann::json::exception& ex) {
            return taskListError(error, "task " + std::to_string(out.size()) + ": " + ex.what());
        }
        // The list is indexed by ID: anything else would make reports land on the wrong task.
        if (t.ID != int(out.size()))
            return taskListError(error, "task " + std::to_string(out.size()) + " has ID " + std::to_string(t.ID));
        out.push_back(std::move(t));
    }
    if (out.empty()) return taskListError(error, "no tasks");
    return out;
}

std::vector<TaskData> TaskListContent::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return taskListError(error, "cannot open " + path);
    std::stringstream ss;
    // An empty file leaves an empty string, which Parse rejects as not being an object.
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

std::string TaskListContent::DefaultPath() {
    return ContentFolder::file("story/tasks.json");
}

}  // namespace qm
