#pragma once
// The scripted backend for tests and the headless game: plays input as a player would, either
// at once (takes effect at the next frame) or at given game times.
//
//   ScriptedInput script(input);
//   script.holdAxis(input::kVertical, 1);      // walk forward until told otherwise
//   script.press(input::kJump);                // down for one frame
//   script.tap({640, 360});                    // a finger lands and lifts
//   script.at(2.0, [](ScriptedInput& s) { s.holdAxis(input::kVertical, 0); });
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

namespace qm {

class Engine;
class TouchInput;

class ScriptedInput : public InputSource {
public:
    explicit ScriptedInput(TouchInput& input);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void holdAxis(const std::string& name, float value);
    void holdButton(const std::string& name, bool down);
    void press(const std::string& name);           // held for exactly one frame
    void look(glm::vec2 degrees);                  // one frame's turn
    void holdLook(glm::vec2 degreesPerSecond);     // a steady turn until set to zero
    void tap(glm::vec2 position, int finger = 0);  // lands this frame, lifts the next
    void touchDown(glm::vec2 position, int finger = 0);
    void touchMove(glm::vec2 position, int finger = 0);
    void touchUp(glm::vec2 position, int finger = 0);
    // Runs fn when the game clock reaches `gameTime` seconds (checked at each frame start).
    void at(double gameTime, std::function<void(ScriptedInput&)> fn);
    bool idle() const { return timeline_.empty(); }

    void pump(TouchInput& input, float realDt) override;

private:
    struct Step {
        double time;
        std::function<void(ScriptedInput&)> fn;
    };
    TouchInput& input_;
    std::vector<Step> timeline_;
    // Queued by press/tap, moved to the second list at the next frame, let go at the one after.
    std::vector<std::string> releaseNext_, releasing_;
    std::vector<std::pair<int, glm::vec2>> liftNext_, lifting_;
    glm::vec2 lookRate_{0};
};

}  // namespace qm
