#pragma once
// The environment's boxes (walls, floor, counter, street): solid to bodies and the player,
// unseen by the aim and tap rays, so looking at a wall offers no pick-up button.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace qm {

inline constexpr int kEnvironmentLayer = 8;

// A box of `size` centred at `pos` (local to `parent`), drawn with `mat`, with a box collider.
GameObject& solid(Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size, MaterialPtr mat,
                  Transform* parent = nullptr);
// Ground: its collider reaches a metre below the slab it shows, so a body pressed into it (a
// player set down on a pile of boxes, a box squeezed under others) is pushed back up, not through.
GameObject& ground(GameObject& slab);

}  // namespace qm
