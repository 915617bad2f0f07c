#pragma once
// The stock manager: the store panel's tabs and cash labels, and (in its other source files) the
// delivery boxes, the placed furniture and the rack contents. One per Gameplay scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ProductType.h"

namespace qm {

class Product_Store;

class ProductManager : public Component {
public:
    static ProductManager* Instance();

    // --- store panel (ProductManager.cpp) ---
    std::vector<Ref<GameObject>> items_Main_Panel;  // one tab panel per ProductMainType, in its order
    std::vector<Ref<GameObject>> mainHighlighters;  // index-aligned with items_Main_Panel
    std::vector<Ref<ui::Button>> itemMainBtns;      // the tab buttons (bound by the scene)
    Ref<ui::Text> cashText, cashText2;              // the store panel's two cash labels

    // Tab button handler: shows tab `index` and its highlighter, hides the others, remembers it.
    void SelectItemMain(int index);
    // Writes "$" + cash (two decimals) into both store cash labels.
    void UpdateStoreCashTexts();

    // --- furniture (defined with the furniture placement) ---
    // Places every bought piece of `productType` that is not placed yet (`index` is unused).
    void Place_Furnituree(int index, ProductType productType, Product_Store* productStore);

    // --- delivery (defined with the delivery boxes) ---
    // Spawns the boxes of every undelivered card order; bound to the countdown's completion.
    void GeneratePurchasedEatableBox();

protected:
    void awake() override;
    void start() override;
};

}  // namespace qm
