#pragma once
// The shop interior's look: the surfaces of the room's solids, and what the room shows without
// ever being in the way (skirting, rails and cornice, window and door frames, the door's handles,
// the name signs' boards, the lit OPEN sign, posters, the rug and the mat). Only the room's own
// solids collide; nothing here changes what the physics, the navigation or the aim sees.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace qm {

// The room inside its walls, in metres from its floor's centre: the front wall (+z) holds the door
// in its middle and a shop window either side, from the sill to the lintel, `post` in from the
// door's and the room's edges.
struct RoomShape {
    float halfX, halfZ, height;
    float doorHalfWidth, doorHeight;
    float sill, lintel, post;
    float wall = 0.2f;  // thickness

    float windowIn() const { return doorHalfWidth + post; }  // a window's edges, from the middle
    float windowOut() const { return halfX - post; }
};

namespace InteriorBuilder {

struct Surfaces {
    MaterialPtr floor, ceiling;
    MaterialPtr backWall, sideWall, post;  // paint over panelling, each its length's repeat
    MaterialPtr underWindow, overOpening;  // the front wall below the windows and above them
    MaterialPtr door;
    MaterialPtr glass;  // one box a window: one face of it seen from either side
};
// The materials of the room's solids. `footprints` are still things on the floor (x min, z min,
// x max, z max) whose contact shadow is baked into it. A run that draws nothing (headless) gets
// them without textures.
Surfaces Materials(const RoomShape& room, const std::vector<glm::vec4>& footprints, bool drawn);

// Dresses the room `shop` (its solids built): trims, frames, signs, posters, rug and mat. The
// fascia over the entrance carries "ShopSign" (the shop's name, the renaming panel's second sign);
// `nameBoard` (the back wall's name sign) gets its board; `door` its handles. A run that draws
// nothing gets only the signs, which the game changes.
void Dress(Scene& s, GameObject& shop, GameObject& nameBoard, GameObject& door, const RoomShape& room);

}  // namespace InteriorBuilder

}  // namespace qm
