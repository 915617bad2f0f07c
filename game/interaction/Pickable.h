#pragma once
// The pose, relative to the camera, at which an object is carried. Without one of its own the
// object takes the delivery system's default box pose (DefaultPose), read when it wakes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class Pickable : public Component {
public:
    Ref<GameObject> picked_Transform;

    // The default carry pose in front of the camera (box_Pick_Pos_In_Cam of the deliveries).
    static Ref<GameObject>& DefaultPose() {
        static Ref<GameObject> pose;
        return pose;
    }

protected:
    void awake() override {
        if (!picked_Transform) picked_Transform = DefaultPose();
    }
};

}  // namespace qm
