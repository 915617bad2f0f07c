#pragma once
// A character's animation graph, shared by every character that uses it: bool parameters,
// named states (each a clip of a given length drawn as a Pose, with events at clip times) and
// transitions guarded by parameter values and, optionally, the clip's end.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addBool("YourTurn");
//   c->addState({"CardHoldIdle", Pose::CardHold});
//   c->addState({"Turn", Pose::PlayCard, 1.2f, false, {{1.2f, "TurnEnded"}}});
//   c->addTransition({"CardHoldIdle", "Turn", {{"YourTurn", true}}});
//   c->addTransition({"Turn", "CardHoldIdle", {}, true});  // when the clip has played
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Pose.h"

namespace qm {

struct AnimationEvent {
    float time = 0;    // seconds into the clip
    std::string name;  // what the animator's animationEvent reports
};

struct AnimatorState {
    AnimatorState(std::string name, Pose pose, float length = 1, bool loop = true,
                  std::vector<AnimationEvent> events = {}, float speed = 1)
        : name(std::move(name)),
          pose(pose),
          length(length),
          loop(loop),
          events(std::move(events)),
          speed(speed) {}
    std::string name;
    Pose pose = Pose::Idle;
    float length = 1;  // seconds
    bool loop = true;  // a non-looping clip holds its last frame
    std::vector<AnimationEvent> events;
    float speed = 1;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    AnimatorTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions = {},
                       bool hasExitTime = false, float exitTime = 1, float duration = 0)
        : from(std::move(from)),
          to(std::move(to)),
          conditions(std::move(conditions)),
          hasExitTime(hasExitTime),
          exitTime(exitTime),
          duration(duration) {}
    std::string from;  // empty: from any state (never to the state itself)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised clip time after which the transition may fire
    float duration = 0;  // cross-fade, seconds
};

class AnimatorController {
public:
    AnimatorController& addBool(const std::string& name, bool defaultValue = false);
    // The first state added is the default state unless setDefaultState says otherwise.
    AnimatorController& addState(AnimatorState state);
    AnimatorController& addTransition(AnimatorTransition t);
    AnimatorController& setDefaultState(const std::string& name);

    const AnimatorState* findState(const std::string& name) const;
    const std::string& defaultState() const { return default_; }
    const std::map<std::string, bool>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

private:
    std::map<std::string, bool> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string default_;
};

}  // namespace qm
