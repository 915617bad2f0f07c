#pragma once
// One product row of the store panel: name, unit price, icon, the cart quantity with its plus
// and minus buttons, the cart total and the add-to-cart button, which pays at once. Card
// products above the store level are covered by a lock overlay. The cart lives only while the
// row is shown: each enable empties it and reloads the bought count from the save.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemScriptable.h"
#include "game/data/ProductType.h"
#include "game/data/Single_Product_Data.h"

namespace qm {

class Products_Main;

class Product_Store : public Component {
public:
    ItemScriptable* itemScriptable = nullptr;  // the product's definition (library-owned)
    ProductType productType = ProductType::FURNITURE_1;

    Ref<ui::Text> itemNameText, itemUnitPriceText, amountText, totalPriceText;
    Ref<ui::Image> item_Img;
    Ref<ui::Button> addToCartBtn, plusBtn, minusBtn;
    Ref<GameObject> lock_Img;  // covers the row, so its buttons cannot be pressed
    Ref<ui::Text> unlockText;

    int itemCounter = 0;           // boxes in the cart
    float unit_Price = 0;          // shown unit cost
    float box_Price = 0;           // price of one box, the unit of ordering
    float calculateTotal = 0;      // cart total, kept by adding and subtracting box_Price
    int currentProductIndex = -1;  // index of the row's record in its group; -1 when the save lacks it
    int furnitureCounter_Placed = 0;
    int tempCounter = 0;  // bought and undelivered + in the cart; drives the plus button
    Products_Main* products_Main = nullptr;

    void Init();
    void SetProductData(const std::string& itemName, float itemUnitPrice, float boxPrice);
    void PlusMinusItem(bool status);
    void Check_Product(bool status);
    void BuyBtnStatus();
    void CheckProductUnlocked();
    void Buy();
    void AddCash(float cash);

    // The row's record in the live save (re-read after every save), or null.
    Single_Product_Data* record() const;

protected:
    void onEnable() override;
    void start() override;

private:
    void WriteCartLabels();
};

}  // namespace qm
