#pragma once
// One placed shelf or table with its filled racks.
#include <cstdint>
#include <optional>

#include "game/data/List.h"
#include "game/data/ProductType.h"
#include "game/data/Racks_Data.h"

struct Shelf_Data {
    int32_t ID = 0;  // the placed shelf object's ID; unique within GameData::shelf_Data
    ProductType furnitureType = ProductType::FURNITURE_1;
    std::optional<List<Racks_Data>> racks = List<Racks_Data>();  // created empty, like the original

    friend bool operator==(const Shelf_Data&, const Shelf_Data&) = default;
};
