#pragma once
// The shop interior's generated surfaces: the tiled floor with its occlusion baked in along the
// walls and under the counter, the walls' paint over panelling, the ceiling tiles, the door, the
// rug and mat, and the sign boards. Each is drawn once and shared (ProceduralTextures' store).
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace qm::InteriorArt {

// Metres the panelling reaches up the wall: the windows' sill height, so the rail runs on as the sill.
inline constexpr float kPanelHeight = 0.9f;
inline constexpr float kPanelWidth = 0.75f;  // metres of wall one panel covers
inline constexpr float kCeilingTile = 0.6f;  // metres

// The floor of a room `size` metres (x, z) wide, with a darkened band where it meets the walls
// (none across the door's opening, `doorHalfWidth` either side of the front wall's middle) and
// around each still footprint (x min, z min, x max, z max, in room metres from its centre). The
// texture covers the whole floor once: its top edge is the front wall (+z), its left the -x wall.
TexturePtr Floor(glm::vec2 size, float doorHalfWidth, const std::vector<glm::vec4>& footprints);
// A wall `height` metres tall, `kPanelWidth` wide, repeating sideways: paint above, panelling below.
TexturePtr Wall(float height);
// The panelling alone, `kPanelHeight` tall (under the windows, outside and in).
TexturePtr Panelling();
// Two by two ceiling tiles in their grid (`kCeilingTile` each).
TexturePtr Ceiling();
// The shop door's face: a painted door with raised panels and a kick plate.
TexturePtr Door();
// The rug before the counter and the mat inside the door (with its greeting).
TexturePtr Rug();
TexturePtr DoorMat();
// A sign board's face `aspect` times as wide as tall, with a gilt line round it; `strapline` is
// printed along its foot (empty for none).
TexturePtr SignBoard(float aspect, const char* strapline);

// The colours the rest of the dressing shares with these surfaces.
inline constexpr glm::vec4 kTrimColour{0.88f, 0.86f, 0.8f, 1};
inline constexpr glm::vec4 kSignColour{0.1f, 0.2f, 0.24f, 1};
inline constexpr glm::vec4 kGiltColour{0.95f, 0.78f, 0.38f, 1};

}  // namespace qm::InteriorArt
