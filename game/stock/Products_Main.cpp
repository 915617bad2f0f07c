/*
 * Sets the buttons of one store tab from the purchase counts in the save. Enabling the tab
 * refreshes the cash labels, finds the save group for the tab's main type, then walks that group's
 * records and switches the buttons on the matching rows. The group pointer points into live save
 * data, so SetData has to run before Check_Product.
 */
#include "game/stock/Products_Main.h"

#include <algorithm>

#include "game/gameplay/LiveGame.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Product_Store.h"

namespace qm {

namespace {
bool isSpecialCard(const GameData& d, ProductType t) {
    if (!d.specialCards) return false;
    return std::find(d.specialCards->begin(), d.specialCards->end(), t) != d.specialCards->end();
}
}  // namespace

void Products_Main::onEnable() {
    if (ProductManager* pm = ProductManager::Instance()) pm->UpdateStoreCashTexts();
    SetData();
    Check_Product();
}

void Products_Main::SetData() {
    // Cleared first, so a failed lookup leaves null, which Check_Product takes as nothing to do,
    // and not a pointer from an earlier save.
    matchedProducts = nullptr;
    GameData* d = LiveGame::Data();
    if (!d || !d->products_Data) return;
    for (Products_Data& g : *d->products_Data)
        if (g.productMainType == productMainType) matchedProducts = &g;  // the last match wins
}

void Products_Main::Check_Product() {
    GameData* d = LiveGame::Data();
    if (!d || !matchedProducts || !matchedProducts->single_Product_Data) return;
    // Rows are matched by product rather than by position, so a save whose group lists its
    // products in another order (or lacks some) still reaches the right rows.
    for (const Single_Product_Data& r : *matchedProducts->single_Product_Data) {
        Product_Store* row = rowOf(r.productType);
        // Special cards are exempt from the cap and keep the button state they have.
        if (!row || isSpecialCard(*d, r.productType)) continue;
        // With a cap of 5, a record at 4 enables plus and minus, and a record at 5 disables all
        // three buttons.
        if (r.numberOfProducts_Bought < r.max_Product_Buy) {
            setInteractable(row->plusBtn, true);
            setInteractable(row->minusBtn, true);
        } else {
            setInteractable(row->addToCartBtn, false);
            setInteractable(row->plusBtn, false);
            setInteractable(row->minusBtn, false);
        }
    }
}

Product_Store* Products_Main::rowOf(ProductType t) const {
    for (const auto& r : product_Store)
        if (Product_Store* row = r.get(); row && row->productType == t) return row;
    return nullptr;
}

void Products_Main::PlusBtnStatus(bool status) {
    for (auto& r : product_Store)
        if (Product_Store* row = r.get()) setInteractable(row->plusBtn, status);
}

}  // namespace qm
