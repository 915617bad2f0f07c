#pragma once
// The meshes of the card products, their faces mapped onto the regions ProductPrint draws.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace qm::product_shape {

// Outer sizes in metres, the front towards -Z.
inline constexpr glm::vec3 kPackSize{0.08f, 0.12f, 0.015f};
inline constexpr glm::vec3 kCardBoxSize{0.12f, 0.09f, 0.08f};

// A sealed pack: a pillow of foil pinched into crimped strips at the top and bottom.
MeshPtr pack();
// A booster box: a plain box whose front, sides and top show their own print.
MeshPtr cardBox();

}  // namespace qm::product_shape
