#pragma once
// One tab of the store panel (FURNITURE, CARDS, DECORATION): its rows, and the group record of
// the save it shows. Each time the tab opens it refreshes the cash labels and turns off the
// buttons of products whose order cap is reached.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ProductMainType.h"
#include "game/data/Products_Data.h"

namespace qm {

class Product_Store;

class Products_Main : public Component {
public:
    ProductMainType productMainType = ProductMainType::FURNITURE;
    std::vector<Ref<Product_Store>> product_Store;  // the rows, in the group's record order
    Products_Data* matchedProducts = nullptr;       // valid until the next save

    void SetData();
    void Check_Product();
    void PlusBtnStatus(bool status);
    Product_Store* rowOf(ProductType t) const;

protected:
    void onEnable() override;
};

}  // namespace qm
