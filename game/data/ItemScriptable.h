#pragma once
// A product definition: authored content, one per product, shared by every rack, row and tag
// that shows the product. Only PriceTagCurrentValue changes at run time (it is not saved).
#include <string>

#include "game/data/ProductMainType.h"
#include "game/data/ProductType.h"

struct ItemScriptable {
    ProductMainType productMainType = ProductMainType::FURNITURE;
    ::ProductType ProductType = ::ProductType::FURNITURE_1;  // the field's name is capitalised
    std::string itemName;                                    // display name and localisation term
    std::string itemDescription;
    float cost = 0;     // dollars per unit: order screen, default shelf price, a revealed card's worth
    float boxCost = 0;  // dollars per ordered box
    float PriceTagCurrentValue = 0;  // current shelf price, shared by all racks of the product
    float marketPrice = 0;
    std::string sp;    // image reference (name of the product's generated picture)
    int storeLvl = 0;  // CARDS: store level from which it may be ordered
};
