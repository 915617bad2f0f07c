#pragma once
// What the aim needs of a rack: something items and cards can be put on. The stock system's
// Rack derives from this (and implements I_NOT_PICKABLE with CanInteract false).
#include "engine/core/Component.h"

namespace qm {

class RackBase : public Component {};

}  // namespace qm
