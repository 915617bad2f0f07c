#pragma once
// One furniture product's template and the spots reserved for it, filled in order.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ProductType.h"

namespace qm {

struct FurniturePlacementData {
    ObjectTemplate furniture_Prefab;  // carries a Shelf_Main
    ProductType productType = ProductType::FURNITURE_1;
    int placeShelfCounter = 0;  // spots of this kind in use; starts at 0 each scene
    std::vector<Ref<GameObject>> furniturePositions;
};

}  // namespace qm
