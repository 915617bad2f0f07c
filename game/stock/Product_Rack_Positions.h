#pragma once
// One slot layout of a rack: the products it is for and its slot markers (slot 0 first). A rack
// uses the first layout that lists the product; a layout has at least the rack's capacity of slots.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ProductType.h"

namespace qm {

struct Product_Rack_Positions {
    std::vector<ProductType> productTypes;
    std::vector<Ref<GameObject>> shelf_Obj_Transform;

    bool Lists(ProductType t) const {
        return std::find(productTypes.begin(), productTypes.end(), t) != productTypes.end();
    }
};

}  // namespace qm
