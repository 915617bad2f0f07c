#include "game/story/TutorialContent.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

namespace qm {

namespace {
std::vector<TutorialStepContent> tutorialError(std::string* error, const std::string& why) {
    Log::error("story", "tutorial steps: " + why);
    if (error) *error = why;
    return {};
}
}  // namespace

std::vector<TutorialStepContent> TutorialContent::Parse(const std::string& jsonText, std::string* error) {
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array())
        return tutorialError(error, "expected an object with a \"steps\" array");
    std::vector<TutorialStepContent> out;
    for (const auto& e : doc["steps"]) {
        const std::string where = "step " + std::to_string(out.size());
        if (!e.is_object()) return tutorialError(error, where + " is not an object");
        TutorialStepContent step;
        try {
            step.str = e.at("str").get<std::string>();
            step.trigger = e.value("trigger", std::string());
            step.until = e.value("until", std::string());
            step.confirm = e.value("confirm", false);
            if (e.contains("start")) step.start = e.at("start").get<std::vector<std::string>>();
        } catch (const nlohmann::json::exception& ex) {
            return tutorialError(error, where + ": " + ex.what());
        }
        if (step.str.empty()) return tutorialError(error, where + " has no instruction");
        out.push_back(std::move(step));
    }
    if (out.empty()) return tutorialError(error, "no steps");
    return out;
}

std::vector<TutorialStepContent> TutorialContent::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return tutorialError(error, "cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

std::string TutorialContent::DefaultPath() {
    return ContentFolder::file("story/tutorial.json");
}

}  // namespace qm
