#pragma once
// Marks a waste object of the opening house task (counted by the waste bin).
#include "engine/core/Component.h"

namespace qm {

class Waste : public Component {};

}  // namespace qm
