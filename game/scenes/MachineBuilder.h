#pragma once
// The machine in the back corner by the counter, its path and the stand point of the tutorial.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

namespace MachineBuilder {
void Build(Scene& s, GameObject& managers);
}  // namespace MachineBuilder

}  // namespace qm
