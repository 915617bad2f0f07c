#pragma once
// One catalogue group; its index in GameData::products_Data equals productMainType.
#include <optional>
#include <string>

#include "game/data/List.h"
#include "game/data/ProductMainType.h"
#include "game/data/Single_Product_Data.h"

struct Products_Data {
    std::optional<std::string> name;  // label only
    ProductMainType productMainType = ProductMainType::FURNITURE;
    std::optional<List<Single_Product_Data>> single_Product_Data;

    friend bool operator==(const Products_Data&, const Products_Data&) = default;
};
