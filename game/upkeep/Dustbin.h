#pragma once
// The hand-held dustbin. Taking it puts it in front of the camera and shows every remaining
// garbage piece's marker; once the last piece is in, it goes back to its corner.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Dustbin : public Component, public I_NOT_PICKABLE {
public:
    Ref<GameObject> dustbinCameraPos;  // the held pose, a child of the player's camera

    void IAction() override;
    // Back where it stood at scene start, on its own layer and solid again; usable again only
    // while litter remains.
    void PutBack();
    bool isHeld() const { return held_; }

protected:
    void awake() override;

private:
    bool held_ = false;
    Ref<GameObject> homeParent_;
    glm::vec3 homePosition_{0};
    glm::quat homeRotation_{1, 0, 0, 0};
    int homeLayer_ = 0;
};

}  // namespace qm
