#pragma once
// Collected special cards of one type; removed when the count reaches 0.
#include <cstdint>

#include "game/data/ProductType.h"

struct RevealCardSave {
    ProductType productType = ProductType::FURNITURE_1;
    int32_t numberOfCards = 0;

    friend bool operator==(const RevealCardSave&, const RevealCardSave&) = default;
};
