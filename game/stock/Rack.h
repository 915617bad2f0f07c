#pragma once
// One rack of a shelf: items of one product in fixed slots, its price tag and its save record
// (shelf by ID, rack by rack_ID). Racks are only targets: aiming never offers their action.
//
// The count (capacityCounter), the record's productQuantity and the item objects on the rack
// always agree: every placement and every removal changes all three, and a new item takes the
// lowest free slot, so a pack taken from the middle leaves no slot shared by two items.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/GameData.h"
#include "game/data/ItemScriptable.h"
#include "game/interaction/I_NOT_PICKABLE.h"
#include "game/interaction/RackBase.h"
#include "game/stock/Product_Rack_Positions.h"

namespace qm {

class Item;
class PriceTag;
class Shelf_Main;

class Rack : public RackBase, public I_NOT_PICKABLE {
public:
    std::vector<Product_Rack_Positions> product_Rack_Positions;
    std::string id;
    int rack_ID = 0;
    int capacity = 0;
    ItemScriptable* current_Hold_Item = nullptr;
    Ref<PriceTag> priceTag;
    int capacityCounter = 0;
    bool isItemAssigned = false;

    bool IsItemAssigned() const { return isItemAssigned; }
    void IAction() override {}

    // True while a slot is free (and then makes sure the tag is aimable and priced).
    bool ShelfCapacityStatus();
    // Writes the count into the rack's record, creating it when missing (the caller saves).
    void SaveProductQuantity();
    // Gives a rack whose record has no price the product's price (another rack's, else its cost),
    // and saves.
    void Set_Default_Price();
    // Enables or disables the price tag (used by the tutorial).
    void TutorialTask(bool status);
    // Rack bookkeeping when a pack leaves it by hand (the checkout uses the same for sales).
    void Remove_Card_When_Picked(Item& item);

    Shelf_Main* Shelf() const;
    bool OnCardTable() const;
    // Index of the first layout listing `t`, or -1.
    int LayoutIndex(ProductType t) const;
    // The slot marker `slot` of the layout for `t` (null when there is none).
    GameObject* SlotMarker(ProductType t, int slot) const;
    // The items standing on the rack.
    std::vector<Item*> Items() const;
    int FirstFreeSlot() const;
    // The rack's record in `data`, or null.
    Racks_Data* Record(GameData& data) const;
    // Assigns the product (first placement or rebuild): tag registered, shelf offers its waypoint.
    void Assign(ItemScriptable* product);

    static constexpr int kAimableTagLayer = 13;

protected:
    void awake() override { CanInteract = false; }
    void start() override;

private:
    bool full = false;
};

}  // namespace qm
