#pragma once
// Plays an AnimatorController on one character, once per frame in game time. States change by
// transitions (checked after each frame's clip time advances and its events fire) or by
// crossFade()/play(). Animation events are reported through animationEvent, persistent
// bindings first; bindEvent() is the scene builder's shorthand for one name.
//
// Like a character that is switched off and on again, an animator re-enabled starts over in
// its default state with its default parameter values.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace qm {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool isName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    Event<const std::string&> animationEvent;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // Switches to a state, blending over `duration` seconds (0: at once). The state starts from
    // its beginning unless it is the current one and restart is false.
    void crossFade(const std::string& state, float duration, bool restart = true);
    void play(const std::string& state) { crossFade(state, 0); }

    AnimatorStateInfo currentState(int layer = 0) const;
    PoseSample pose() const;
    void bindEvent(const std::string& name, std::function<void()> fn);

    // Advances by dt game seconds (the per-frame update calls this; tests may too).
    void advance(float dt);

protected:
    void onEnable() override;
    void update() override;

private:
    void enter(const AnimatorState* s, float fade);
    void reset() const;
    // A controller assigned (or replaced) after the component woke takes effect at first use.
    void ensure() const {
        if (controller.get() != boundTo_) reset();
    }

    mutable const AnimatorController* boundTo_ = nullptr;
    mutable const AnimatorState* current_ = nullptr;
    mutable const AnimatorState* previous_ = nullptr;
    mutable float time_ = 0;
    mutable float fade_ = 0, fadeElapsed_ = 0;
    mutable std::map<std::string, bool> values_;
};

}  // namespace qm
