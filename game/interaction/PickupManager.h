#pragma once
// The delivery pickup truck's holder: scene references other systems use. No behaviour beyond
// registering itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class PickTrigger;

class PickupManager : public Component {
public:
    static PickupManager* Instance();

    std::vector<Ref<GameObject>> boxes;
    Ref<GameObject> pickup_Cart;
    Ref<PickTrigger> pickTrigger;
    Ref<GameObject> boxSpawnPos;
    std::vector<Ref<GameObject>> colliders;
    bool isMoving = false;  // set by the truck's animation; the wheels turn while true
    float delay = 0;

protected:
    void awake() override;
};

}  // namespace qm
