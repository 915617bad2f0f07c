#pragma once
// Catalogue group of a product; also the index of its group in GameData::products_Data.
#include <cstdint>

enum class ProductMainType : int32_t {
    FURNITURE = 0,
    CARDS = 1,
    DECORATION = 2,
};
