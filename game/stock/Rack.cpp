/*
 * Keeps a rack's product, count, price tag and save record in step as packs arrive and leave.
 * Slots are worked out from the items parented to the rack, while the record is found through the
 * parent shelf's ID and the rack's own rack_ID, so a rack outside a shelf has no record. A product
 * must be assigned before SaveProductQuantity or Set_Default_Price has any effect, and pricing
 * also needs the record to exist. Removal clears the product once the count reaches zero.
 */
#include "game/stock/Rack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/stock/Item.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ShelfDataManager.h"
#include "game/stock/Shelf_Main.h"
#include "game/stock/ShopWaypoints.h"
#include "game/stock/StockCommon.h"

namespace qm {

Shelf_Main* Rack::Shelf() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponentInParent<Shelf_Main>() : nullptr;
}

bool Rack::OnCardTable() const {
    Shelf_Main* s = Shelf();
    return s && s->productType == ProductType::CARD_TABLE_1;
}

// If several layouts list the product the first one wins, so their order matters; SlotMarker picks
// its markers from this same layout.
int Rack::LayoutIndex(ProductType t) const {
    for (size_t i = 0; i < product_Rack_Positions.size(); ++i)
        if (product_Rack_Positions[i].Lists(t)) return int(i);
    return -1;
}

GameObject* Rack::SlotMarker(ProductType t, int slot) const {
    int li = LayoutIndex(t);
    if (li < 0) return nullptr;
    const auto& slots = product_Rack_Positions[size_t(li)].shelf_Obj_Transform;
    return slot >= 0 && slot < int(slots.size()) ? slots[size_t(slot)].get() : nullptr;
}

std::vector<Item*> Rack::Items() const {
    std::vector<Item*> out;
    for (Transform* c : transform().children())
        if (Item* it = c->gameObject().getComponent<Item>()) out.push_back(it);
    return out;
}

// With capacity 4 and items in slots 0, 1 and 3 this returns 2. With no gap it returns capacity,
// which is one past the last slot, so the result must be checked before use. Items whose index is
// out of range occupy nothing.
int Rack::FirstFreeSlot() const {
    std::vector<bool> used(size_t(std::max(capacity, 0)), false);
    for (Item* it : Items())
        if (it->index_Pick_Drop_Index >= 0 && it->index_Pick_Drop_Index < capacity)
            used[size_t(it->index_Pick_Drop_Index)] = true;
    for (int i = 0; i < capacity; ++i)
        if (!used[size_t(i)]) return i;
    return capacity;
}

// The result points into `data` itself: writing through it changes the save, and it must be looked
// up again after a save.
Racks_Data* Rack::Record(GameData& data) const {
    Shelf_Main* s = Shelf();
    Shelf_Data* sd = s ? stock::ShelfRecord(data, s->ID) : nullptr;
    if (!sd || !sd->racks) return nullptr;
    for (Racks_Data& r : *sd->racks)
        if (r.rack_ID == rack_ID) return &r;
    return nullptr;
}

// Neither the count nor the record is touched here. Registering the tag is what lets
// ShelfDataManager find this rack's price and write it to the save.
void Rack::Assign(ItemScriptable* product) {
    isItemAssigned = true;
    current_Hold_Item = product;
    if (Shelf_Main* s = Shelf()) {
        s->have_Products = true;
        ShopWaypoints::AddIfAbsent(s->waypoint.get());
    }
    if (ShelfDataManager* m = ShelfDataManager::Instance()) m->AddIfAbsent(priceTag.get());
}

// Covers a rack that already holds a product when it starts. The waypoint may have been offered by
// Assign before, and AddIfAbsent keeps it from being listed twice.
void Rack::start() {
    if (!isItemAssigned) return;
    if (Shelf_Main* s = Shelf()) {
        s->have_Products = true;
        ShopWaypoints::AddIfAbsent(s->waypoint.get());
    }
    if (PriceTag* t = priceTag.get()) t->gameObject().layer = kAimableTagLayer;
}

// More than a query: while a slot is free it may also price the rack and save, through
// Set_Default_Price.
bool Rack::ShelfCapacityStatus() {
    full = capacityCounter >= capacity;
    if (full) return false;
    if (PriceTag* t = priceTag.get()) t->gameObject().layer = kAimableTagLayer;
    Set_Default_Price();
    return true;
}

void Rack::SaveProductQuantity() {
    GameData* d = stock::Data();
    if (!d || !current_Hold_Item) return;
    if (Racks_Data* r = Record(*d)) {
        r->productType = current_Hold_Item->ProductType;
        r->productQuantity = capacityCounter;
        return;
    }
    Shelf_Main* s = Shelf();
    Shelf_Data* sd = s ? stock::ShelfRecord(*d, s->ID) : nullptr;
    if (!sd) return;
    if (!sd->racks) sd->racks.emplace();
    // A new record starts with price 0, which Set_Default_Price reads as not priced yet.
    sd->racks->push_back(Racks_Data{current_Hold_Item->ProductType, rack_ID, capacityCounter, 0});
}

void Rack::Set_Default_Price() {
    GameData* d = stock::Data();
    if (!d || !current_Hold_Item) return;
    Racks_Data* r = Record(*d);
    // A price above 0 is kept, so refilling a rack does not undo what the player set.
    if (!r || r->rackPriceTag > 0) return;
    // The product's price where another rack already sells it: the cost here would also have
    // become what the checkout charges for every rack of it.
    const float price = ShelfDataManager::PriceOf(*current_Hold_Item, this);
    if (PriceTag* t = priceTag.get()) {
        t->currentPrice = price;
        t->ShowPrice(price);
    }
    r->rackPriceTag = price;
    current_Hold_Item->PriceTagCurrentValue = price;
    stock::Save();
}

void Rack::TutorialTask(bool status) {
    if (PriceTag* t = priceTag.get()) t->setEnabled(status);
}

void Rack::Remove_Card_When_Picked(Item& item) {
    // The item is still checked against this rack here, so the call has to come before the pack is
    // detached.
    if (!isItemAssigned || !current_Hold_Item || item.item != current_Hold_Item || !item.IsOn(this)) return;
    if (GameData* d = stock::Data()) {
        Shelf_Main* s = Shelf();
        Shelf_Data* sd = s ? stock::ShelfRecord(*d, s->ID) : nullptr;
        if (sd && sd->racks) {
            for (int i = 0; i < sd->racks->size(); ++i) {
                Racks_Data& r = (*sd->racks)[i];
                if (r.rack_ID != rack_ID) continue;
                r.productQuantity -= 1;
                // Going from 3 to 2 only changes the number. Going from 1 to 0 deletes the record,
                // unregisters the tag and signals the categories. After removeAt `r` no longer
                // refers to this rack's record, and the break leaves the loop before the shifted
                // indices matter.
                if (r.productQuantity <= 0) {
                    sd->racks->removeAt(i);
                    if (ShelfDataManager* m = ShelfDataManager::Instance())
                        m->Remove_Price_Tag(priceTag.get());
                    ShelfDataManager::NotifyCategories();
                }
                break;
            }
        }
    }
    capacityCounter -= 1;
    if (capacityCounter <= 0) {
        capacityCounter = 0;
        if (PriceTag* t = priceTag.get()) t->ShowPrice(0);
        current_Hold_Item = nullptr;
        isItemAssigned = false;
    }
    // The pack leaves the rack now, so its count and its children agree at once.
    item.transform().setParent(nullptr, true);
    stock::Save();
}

}  // namespace qm
