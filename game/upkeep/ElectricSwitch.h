#pragma once
// The light switch: each use turns the shop's lights (factoryLight) on or off. It works while
// the player carries something. Not saved: the lights keep their authored state until first use.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class ElectricSwitch : public Component, public I_NOT_PICKABLE {
public:
    Ref<GameObject> factoryLight;
    Event<> tutorialEvent;  // fired on use while the tutorial is not done
    bool toggle = false;    // true: lights on

    void IAction() override;
};

}  // namespace qm
