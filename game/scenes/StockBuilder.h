#pragma once
// The stock content of the "Gameplay" scene: a delivery box and a rack item per card product,
// the furniture pieces with their racks, slots and price tags, the spots reserved for each kind,
// the delivery marker outside the door, the price panel, and the stock managers.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/ProductType.h"

namespace qm {

struct StockBuilder {
    static constexpr int kPackBoxSlots = 12;  // packs in a delivery box
    static constexpr int kCardBoxSlots = 8;   // card boxes in a delivery box

    struct Spot {
        glm::vec3 position;
        float yaw;  // degrees; the piece's front (its local -Z) faces where customers stand
    };
    // The reserved spots of a furniture kind, in the order they are filled.
    static const std::vector<Spot>& Spots(ProductType kind);
    // Racks of a furniture kind and their capacity.
    static int RackCount(ProductType kind);
    static int RackCapacity(ProductType kind);

    // Adds the stock managers to `managers` (which carries the ProductManager) and builds the
    // rest on the scene and the HUD canvas.
    static void Build(Scene& scene, GameObject& hudCanvas, GameObject& managers);
};

}  // namespace qm
