/*
 * Builds the graph through chained calls and looks states up by name; names are not checked here,
 * so a wrong one shows up only as a null from findState().
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace qm {

AnimatorController& AnimatorController::addBool(const std::string& name, bool v) {
    parameters_[name] = v;
    return *this;
}
AnimatorController& AnimatorController::addState(AnimatorState s) {
    if (default_.empty()) default_ = s.name;
    // Animator divides by the length, so zero or negative values are raised to a millisecond.
    s.length = std::max(s.length, 1e-3f);
    states_.push_back(std::move(s));
    return *this;
}
AnimatorController& AnimatorController::addTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
    return *this;
}
AnimatorController& AnimatorController::setDefaultState(const std::string& name) {
    default_ = name;
    return *this;
}
// With duplicate names the first added wins. The pointer is valid until another addState(), which
// may move the vector.
const AnimatorState* AnimatorController::findState(const std::string& name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace qm
