#pragma once
// An engine service that takes part in the frame (physics, navigation, tweens, UI, network,
// audio, rendering). Each overrides only the phases it needs; they run in creation order.

namespace qm {

class Engine;

class System {
public:
    virtual ~System() = default;
    virtual void earlyUpdate(float dt) {}  // once per frame before the physics steps and updates (input)
    virtual void fixedStep(float dt) {}    // once per physics step, after the components' fixedUpdate
    virtual void update(float dt) {}       // after the components' update and the routines
    virtual void lateUpdate(float dt) {}   // after the components' lateUpdate (cameras, layout, drawing)
};

}  // namespace qm
