#pragma once
// A stand point: the player walking into its trigger is moved to `pos` and turned to look at
// `lookAtTarget`; LookAtTarget() turns the player's view to this object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class LookAt : public Component {
public:
    Ref<GameObject> pos;
    Ref<GameObject> lookAtTarget;
    static constexpr float kTurnSeconds = 0.5f;

    void LookAtTarget();
    void onTriggerEnter(GameObject& other) override;

private:
    void TurnTo(glm::vec3 world);
};

}  // namespace qm
