#pragma once
// The delivery truck's trigger: the tag-filtered base behaviour and nothing more (its enter
// event is wired in the scene).
#include "engine/physics/TriggerEvents.h"

namespace qm {

class PickTrigger : public TriggerEvents {};

}  // namespace qm
