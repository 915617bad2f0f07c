#pragma once
// The hand-held dustbin. Taking it puts it in front of the camera (it stays there) and shows every
// remaining garbage piece's marker.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Dustbin : public Component, public I_NOT_PICKABLE {
public:
    Ref<GameObject> dustbinCameraPos;  // the held pose, a child of the player's camera

    void IAction() override;
    bool isHeld() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace qm
