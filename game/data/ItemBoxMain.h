#pragma once
// One delivery box lying in the shop.
#include <cstdint>

#include "game/data/ProductType.h"

struct ItemBoxMain {
    ProductType productType = ProductType::FURNITURE_1;
    int32_t box_ID = 0;  // taken from GameData::counter
    int32_t products_In_Box_Quantity = 0;
    float X_Value = 0;  // world position, metres
    float Y_Value = 0;  // carried; a restored box is placed at height 1
    float Z_Value = 0;

    friend bool operator==(const ItemBoxMain&, const ItemBoxMain&) = default;
};
