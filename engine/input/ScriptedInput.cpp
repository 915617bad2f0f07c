/*
 * Plays scripted input into the touch layer under a source name of its own. Direct calls reach the
 * layer at once, while steps given to at() wait in a sorted timeline until pump() finds them due.
 * Presses and taps pass through two queues, so their release comes one pump after the pump that
 * first sees them. The TouchInput must outlive this object.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/input/TouchInput.h"

namespace qm {

namespace {
constexpr const char* kSource = "script";
}

ScriptedInput::ScriptedInput(TouchInput& in) : input_(in) {
    in.addSource(*this);
}
ScriptedInput::~ScriptedInput() {
    input_.removeSource(*this);
}

void ScriptedInput::holdAxis(const std::string& name, float value) {
    input_.holdAxis(name, kSource, value);
}
void ScriptedInput::holdButton(const std::string& name, bool down) {
    input_.holdButton(name, kSource, down);
}
void ScriptedInput::press(const std::string& name) {
    input_.holdButton(name, kSource, true);
    releaseNext_.push_back(name);
}
void ScriptedInput::look(glm::vec2 d) {
    input_.addAxisDelta(input::kLookX, d.x);
    input_.addAxisDelta(input::kLookY, d.y);
}
void ScriptedInput::holdLook(glm::vec2 rate) {
    lookRate_ = rate;
}
void ScriptedInput::tap(glm::vec2 p, int finger) {
    input_.touchBegan(finger, p);
    liftNext_.emplace_back(finger, p);
}
void ScriptedInput::touchDown(glm::vec2 p, int finger) {
    input_.touchBegan(finger, p);
}
void ScriptedInput::touchMove(glm::vec2 p, int finger) {
    input_.touchMoved(finger, p);
}
void ScriptedInput::touchUp(glm::vec2 p, int finger) {
    input_.touchEnded(finger, p);
}

void ScriptedInput::at(double t, std::function<void(ScriptedInput&)> fn) {
    timeline_.push_back({t, std::move(fn)});
    // The stable sort keeps steps with equal times in the order they were added.
    std::stable_sort(timeline_.begin(), timeline_.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
}

void ScriptedInput::pump(TouchInput& in, float realDt) {
    // Pump runs after the frame's clock advanced; steps due by now run before the frame.
    double now = in.engine().time().time;
    // The small tolerance lets a clock that has summed to just under 2.0 still run a step set for
    // 2.0.
    while (!timeline_.empty() && timeline_.front().time <= now + 1e-9) {
        // Moved out and erased before the call, because the step may itself call at() and
        // rearrange the timeline.
        auto fn = std::move(timeline_.front().fn);
        timeline_.erase(timeline_.begin());
        fn(*this);
    }
    // A press (made before this frame's pump or by a step above) is held through one frame.
    for (const std::string& name : releasing_) in.holdButton(name, kSource, false);
    // A press before pump N moves to the second queue in pump N and is released in pump N+1.
    releasing_ = std::exchange(releaseNext_, {});
    for (auto& [finger, p] : lifting_) in.touchEnded(finger, p);
    lifting_ = std::exchange(liftNext_, {});
    // Uses the game clock's step, not realDt: 90 degrees per second over 0.02 s turns 1.8 degrees.
    // Being last, it already follows a rate set by a step in this pump.
    if (lookRate_ != glm::vec2(0)) look(lookRate_ * in.engine().time().deltaTime);
}

}  // namespace qm
