#pragma once
// Purchase state of one catalogue product. Field order is the save-file order.
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/ProductType.h"

struct Single_Product_Data {
    std::optional<std::string> productName;  // carried, not read by the game
    ProductType productType = ProductType::FURNITURE_1;
    float unitPrice = 0;  // carried, not read by the game
    int32_t max_Product_Buy = 0;
    // CARDS: boxes ordered and not yet delivered. FURNITURE: pieces bought in total.
    int32_t numberOfProducts_Bought = 0;
    int32_t placed_Objects = 0;  // FURNITURE: pieces already placed

    friend bool operator==(const Single_Product_Data&, const Single_Product_Data&) = default;
};
