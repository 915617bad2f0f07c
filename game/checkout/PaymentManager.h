#pragma once
// The checkout counter: lays out the current customer's purchase as product objects that fly
// onto the counter, takes the same units off the racks, totals them at the current selling
// prices and fills the counter screen with the total, the cash handed over and the change due.
//
// The products on the counter, the units charged and the items taken off the racks always
// agree: a purchase never asks for more units of its product than the racks hold.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/data/ProductType.h"

namespace qm {

class ItemOnTable;

struct ItemDisplayedOnTable {
    ProductType productType = ProductType::CARD_PACK_1;
    Ref<GameObject> itemParent;  // where this product's counter objects are placed
    ObjectTemplate itemOnTable;  // the product's counter object (carries an ItemOnTable)
    int itemTotalQuantity = 1;   // exclusive upper bound of the units one customer buys
};

class PaymentManager : public Component {
public:
    static PaymentManager* Instance();

    std::vector<ItemDisplayedOnTable> totalItemsPurchase_able;
    std::vector<Ref<ItemOnTable>> displayedItemOnTable;  // on the counter, not bagged yet
    std::vector<ProductType> existed_Category;           // product types on the racks, save order
    float grandTotal = 0;
    // What the purchase on the counter is: one product, this many units.
    ProductType saleProduct = ProductType::CARD_PACK_1;
    int saleUnits = 0;

    // The counter screen.
    Ref<ui::Text> totalText, receivedText, changeText, givenReturnToCustomerText;
    Ref<GameObject> changeTextParent, receivedTextParent, currentText;
    Ref<WorldText> registerScreenText;  // the till's own display, mirrors the total

    Ref<GameObject> outProductParent;  // where the units taken off the racks go
    std::vector<Ref<GameObject>> products_Tween_Transform_To_Vector;
    std::vector<glm::vec3> products_Tween_Transform;  // world positions, taken at start
    // Units of one purchase land side by side along this world offset (the last path point
    // is moved by it per unit), so each one can be seen and tapped.
    glm::vec3 landingStep{0, 0, 0.13f};
    int landingColumns = 5;

    static constexpr float kPathSeconds = 0.35f;
    static constexpr int kPathResolution = 30;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kStaggerSeconds = 0.1f;

    void GenerateItemsOnTable();
    void TweenProductOnTable(GameObject& obj);
    void Payment_Receiving();
    // Takes one unit of the item's product off the racks; false when no rack holds one.
    bool Remove_Products_When_Customer_Purchased(ItemOnTable& item);
    void Existed_Category();
    // "$0.00" with every "," replaced by ".".
    static std::string ConvertCommaToDot(float digit);
    void ResetData();
    void DeactivateObjects();

    // Units of `t` standing on the live racks.
    int UnitsOnRacks(ProductType t) const;
    // A purchase is on the counter or waiting for its payment.
    bool PurchaseInProgress() const;
    const ItemDisplayedOnTable* Entry(ProductType t) const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    Routine TweenDelay();
    float delay = 0;   // stagger of the next product's start
    int laidOut_ = 0;  // units laid out for the current purchase (their landing spots)
    Event<>::ListenerId categoriesListener_ = 0;
};

}  // namespace qm
