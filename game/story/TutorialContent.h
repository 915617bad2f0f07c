#pragma once
// Reads the authored step list of the tutorial (content/story/tutorial.json): per step the
// instruction term, the name of the object shown with it, the named start actions the scene
// wires, what the player must do to finish it, and whether the hint panel offers OK to go on. A malformed
// file yields an empty list (the tutorial then shows nothing) and one error line.
#include <string>
#include <vector>

namespace qm {

struct TutorialStepContent {
    std::string str;
    std::string trigger;
    std::vector<std::string> start;
    std::string until;  // the action that finishes the step (empty: OK or the scene finishes it)
    bool confirm = false;
};

struct TutorialContent {
    static std::vector<TutorialStepContent> Parse(const std::string& jsonText, std::string* error = nullptr);
    static std::vector<TutorialStepContent> Load(const std::string& path, std::string* error = nullptr);
    static std::string DefaultPath();
};

}  // namespace qm
