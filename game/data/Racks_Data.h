#pragma once
// Saved contents of one rack. Removed from its shelf when productQuantity reaches 0.
#include <cstdint>

#include "game/data/ProductType.h"

struct Racks_Data {
    ProductType productType = ProductType::FURNITURE_1;
    int32_t rack_ID = 0;  // unique within its shelf; also the rack's index on the shelf
    int32_t productQuantity = 0;
    float rackPriceTag = 0;  // dollars; 0 or less = no price set, the product's cost applies

    friend bool operator==(const Racks_Data&, const Racks_Data&) = default;
};
