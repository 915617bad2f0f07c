#pragma once
// The street's looks in the environment scene: paving and kerbs, the road's markings, the shop's
// own front and the storeys above it, the neighbours' shop fronts on both sides of the road and
// the windows of the arcades at its ends. Art only: nothing here has a collider, so the physics,
// the navigation mesh and the customers' and cars' ways are the ones the ground and walls give.
#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace qm {

namespace StreetBuilder {
// The ground's surfaces for a slab of `size` (x, z) metres: paving slabs, and the road's asphalt
// with its lines running along x.
MaterialPtr Paving(glm::vec2 size);
MaterialPtr Road(glm::vec2 size);
// The day sky: a gradient with a layer of clouds.
MaterialPtr Sky();
// Everything else the street shows, added to the environment scene.
void Dress(Scene& s);
}  // namespace StreetBuilder

}  // namespace qm
