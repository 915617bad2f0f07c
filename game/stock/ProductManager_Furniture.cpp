// The stock manager's furniture and racks: pieces placed at their reserved spots when bought,
// restored at every start, and the rack contents rebuilt from the save.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ItemLibrary.h"
#include "game/stock/Item.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Product_Store.h"
#include "game/stock/Rack.h"
#include "game/stock/ShelfDataManager.h"
#include "game/stock/Shelf_Main.h"
#include "game/stock/ShopWaypoints.h"
#include "game/stock/StockCommon.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {
// Searches the FURNITURE product list and gives nullptr when the data, the list or the entry is
// absent. The pointer leads into the live save model, which a save replaces, so it must be fetched
// again after stock::Save.
Single_Product_Data* furnitureRecord(ProductType t) {
    GameData* d = stock::Data();
    if (!d || !d->products_Data || d->products_Data->empty()) return nullptr;
    auto& list = (*d->products_Data)[int(ProductMainType::FURNITURE)].single_Product_Data;
    if (!list) return nullptr;
    for (Single_Product_Data& r : *list)
        if (r.productType == t) return &r;
    return nullptr;
}

// Makes one piece and stands it at marker `spot` of its kind. The index is not checked here, so
// the caller keeps it below furniturePositions.size(). An empty marker leaves the piece at the
// pose it was created with.
Shelf_Main* placePiece(Engine& engine, const FurniturePlacementData& e, int spot) {
    GameObject* o = engine.instantiate(e.furniture_Prefab);
    Shelf_Main* sm = o ? o->getComponent<Shelf_Main>() : nullptr;
    if (!sm) return nullptr;
    if (GameObject* at = e.furniturePositions[size_t(spot)].get()) {
        o->transform().setPosition(at->transform().position());
        o->transform().setRotation(at->transform().rotation());
    }
    return sm;
}
}  // namespace

// An entry without a prefab counts as unknown, so callers may instantiate from any entry they get.
// The pointer is into furniturePlacementDataList itself: SanitizeStockSave subtracts the list's
// start from it to get the index.
FurniturePlacementData* ProductManager::FindFurniture(ProductType t) {
    for (FurniturePlacementData& e : furniturePlacementDataList)
        if (e.productType == t && e.furniture_Prefab) return &e;
    return nullptr;
}

// Relies on SanitizeStockSave having run first, which limits the records of a kind to its authored
// spots. Spots are not saved: the third record of a kind takes spot 2, whatever its ID.
void ProductManager::Place_Furniture() {
    for (FurniturePlacementData& e : furniturePlacementDataList) e.placeShelfCounter = 0;
    shelf_ID_Counter = 0;
    GameData* d = stock::Data();
    if (!d || !d->shelf_Data) return;
    int maxId = -1;
    for (const Shelf_Data& rec : *d->shelf_Data) {
        FurniturePlacementData* e = FindFurniture(rec.furnitureType);  // checked at start-up
        Shelf_Main* sm = e ? placePiece(engine(), *e, e->placeShelfCounter) : nullptr;
        if (!sm) continue;
        sm->ID = rec.ID;
        sm->gameObject().name = "Shelf_" + std::to_string(rec.ID);
        shelf_Main.push_back(sm);
        e->placeShelfCounter += 1;
        shelf_ID_Counter += 1;
        // With saved IDs 0 and 4 the count alone would give 2 as the next ID; the highest one
        // raises it to 5.
        maxId = std::max(maxId, rec.ID);
    }
    // A save repaired at start may have lost a piece; new IDs stay clear of the ones in use.
    shelf_ID_Counter = std::max(shelf_ID_Counter, maxId + 1);
    // Comes last because the racks are found through the pieces just added to shelf_Main.
    Generate_Already_Placed_Eatables();
}

// Places pieces until the placed count reaches the bought count. The count comes from the store
// entry when there is one, otherwise from the product record, and both are kept in step as pieces
// appear.
void ProductManager::Place_Furniture(int /*index*/, ProductType productType, Product_Store* productStore) {
    FurniturePlacementData* e = FindFurniture(productType);
    Single_Product_Data* rec = furnitureRecord(productType);
    if (!e || !rec) {
        Log::error("stock", "no furniture template for product " + std::to_string(int(productType)));
        return;
    }
    int placed = productStore ? productStore->furnitureCounter_Placed : rec->placed_Objects;
    // The record is looked up again on each round because the save that ends a round replaces the
    // model. With 3 bought and 1 placed, the loop runs twice.
    for (; (rec = furnitureRecord(productType)) && placed < rec->numberOfProducts_Bought;) {
        // The next free spot of the kind: restored pieces hold the first ones.
        if (e->placeShelfCounter >= int(e->furniturePositions.size())) {
            Log::warning("stock",
                         "every spot for furniture " + std::to_string(int(productType)) + " is taken");
            break;
        }
        Shelf_Main* sm = placePiece(engine(), *e, e->placeShelfCounter);
        // Stopping before any counter moves leaves the piece bought but not placed, so a later
        // call tries it again.
        if (!sm) break;
        e->placeShelfCounter += 1;
        sm->ID = shelf_ID_Counter;
        sm->gameObject().name = "Shelf_" + std::to_string(sm->ID);
        shelf_Main.push_back(sm);
        placed += 1;
        if (productStore) productStore->furnitureCounter_Placed = placed;
        rec->placed_Objects = placed;
        GameData* d = stock::Data();
        if (!d->shelf_Data) d->shelf_Data.emplace();
        if (!stock::ShelfRecord(*d, sm->ID)) {
            Shelf_Data s;
            s.ID = sm->ID;
            // The type is read from the piece itself, and the next start looks up the prefab by
            // it.
            s.furnitureType = sm->productType;
            d->shelf_Data->push_back(s);
        }
        if (TaskManager* tm = TaskManager::Instance()) {
            if (productType == ProductType::CARD_TABLE_1) tm->TaskCompletion(2);
            if (productType == ProductType::TABLE_1) tm->TaskCompletion(6);
        }
        shelf_ID_Counter += 1;
        // Saving once per piece keeps the placed count and the shelf record together on disk, even
        // if the game stops before the next piece.
        stock::Save();
    }
}

// Checks each saved rack record, drops or clamps what the rack cannot show, then fills the rack
// with items. Changes only raise stockSaveChanged_; StartStock does one save after the boxes are
// loaded too.
void ProductManager::Generate_Already_Placed_Eatables() {
    GameData* d = stock::Data();
    if (!d || !d->shelf_Data) return;
    ShelfDataManager* tags = ShelfDataManager::Instance();
    std::vector<RestoredRack> restored;
    for (int i = 0; i < d->shelf_Data->size() && i < int(shelf_Main.size()); ++i) {
        Shelf_Data& rec = (*d->shelf_Data)[i];
        Shelf_Main* sm = shelf_Main[size_t(i)].get();
        if (!sm || !rec.racks) continue;
        std::set<int> seen;
        // The index moves on only past a kept record, since removing one brings the next into the
        // same position.
        for (int j = 0; j < rec.racks->size();) {
            Racks_Data& rr = (*rec.racks)[j];
            Rack* rack = sm->RackById(rr.rack_ID);
            const Box* entry = FindRackItem(rr.productType);
            std::string why;
            if (!rack)
                why = "is not a rack of its shelf";
            else if (!entry || !entry->itemPrefab || rack->LayoutIndex(rr.productType) < 0)
                why = "holds product " + std::to_string(int(rr.productType)) + ", which it cannot show";
            else if (seen.contains(rr.rack_ID))
                why = "is listed twice";
            else if (rr.productQuantity <= 0)
                why = "is empty";
            if (!why.empty()) {
                Log::warning("stock", "save: rack " + std::to_string(rr.rack_ID) + " of furniture " +
                                          std::to_string(rec.ID) + " " + why + ": dropped");
                rec.racks->removeAt(j);
                stockSaveChanged_ = true;
                continue;
            }
            // Only kept records are noted, so an empty record does not block a later filled one
            // for the same rack.
            seen.insert(rr.rack_ID);
            // A record of 12 items on a rack with a capacity of 8 is cut to 8.
            if (rr.productQuantity > rack->capacity) {
                Log::warning("stock", "save: rack " + std::to_string(rr.rack_ID) + " of furniture " +
                                          std::to_string(rec.ID) + " holds " +
                                          std::to_string(rr.productQuantity) + " items in " +
                                          std::to_string(rack->capacity) + " slots: set to " +
                                          std::to_string(rack->capacity));
                rr.productQuantity = rack->capacity;
                stockSaveChanged_ = true;
            }
            rack->capacityCounter = rr.productQuantity;
            if (tags) tags->AddIfAbsent(rack->priceTag.get());
            for (int k = 0; k < rr.productQuantity; ++k) {
                GameObject* o = engine().instantiate(entry->itemPrefab, &rack->transform());
                Item* it = o ? o->getComponent<Item>() : nullptr;
                if (!it) break;
                o->name = "Item_" + std::to_string(k);
                if (GameObject* marker = rack->SlotMarker(rr.productType, k)) {
                    // These are local values, so item and marker line up when they share a parent.
                    o->transform().localPosition = marker->transform().localPosition;
                    o->transform().localRotation = marker->transform().localRotation;
                    o->transform().localScale = marker->transform().localScale;
                }
                it->rack = rack;
                it->index_Pick_Drop_Index = k;
                // The first item made decides which product the rack holds; RestorePrices passes
                // over a rack where this is still null.
                if (!rack->current_Hold_Item) rack->current_Hold_Item = it->item;
                // Set only once an item exists, because Check_Have_Products goes by this flag
                // alone.
                rack->isItemAssigned = true;
                sm->have_Products = true;
                ShopWaypoints::AddIfAbsent(sm->waypoint.get());
            }
            // Keeps a pointer to the saved record, not a copy, so that RestorePrices can correct
            // the price in the save data.
            restored.push_back({&rr, rack, rec.ID});
            ++j;
        }
    }
    RestorePrices(restored);
}

// Needs all racks restored first, since the last price found wins. Racks of one product saved at
// 4, 0 and 5 all end at 5; if all were saved at 0, they take the product's cost.
void ProductManager::RestorePrices(const std::vector<RestoredRack>& restored) {
    // One product, one price. Racks saved at different prices (an older build priced each newly
    // filled rack at cost) all take the one the checkout charged, the last restored; a rack
    // saved without a price takes it too, else the cost.
    std::map<const ItemScriptable*, float> price;
    // Zero, negative and NaN prices all fail this test and count as no price.
    for (const RestoredRack& r : restored)
        if (r.rack->current_Hold_Item && r.record->rackPriceTag > 0)
            price[r.rack->current_Hold_Item] = r.record->rackPriceTag;
    for (const RestoredRack& r : restored) {
        ItemScriptable* product = r.rack->current_Hold_Item;
        if (!product) continue;
        auto found = price.find(product);
        const float p = found != price.end() ? found->second : product->cost;
        product->PriceTagCurrentValue = p;
        // Exact comparison works here because the chosen price is a copy of a saved one or of the
        // cost, not a computed value.
        if (r.record->rackPriceTag != p) {
            Log::warning("stock", "save: rack " + std::to_string(r.record->rack_ID) + " of furniture " +
                                      std::to_string(r.shelfId) + " priced " +
                                      stock::Money(r.record->rackPriceTag) + ", its product sells at " +
                                      stock::Money(p) + ": set to that");
            r.record->rackPriceTag = p;
            stockSaveChanged_ = true;
        }
        // The tag is written even when the record was already right, as the rack has just been
        // rebuilt.
        if (PriceTag* t = r.rack->priceTag.get()) {
            t->currentPrice = p;
            t->ShowPrice(p);
        }
    }
}

// Stops at the first rack marked as assigned; item counts are not looked at. ShopHasProducts
// passes this answer on.
bool ProductManager::Check_Have_Products() const {
    for (const Ref<Shelf_Main>& s : shelf_Main)
        if (s)
            for (const Ref<Rack>& r : s->racks)
                if (r && r->isItemAssigned) return true;
    return false;
}

// Only CARD_TABLE_1 pieces are considered, so the answer is false while none is placed, however
// empty the other furniture is.
bool ProductManager::IsShelfHaveSpace() const {
    for (const Ref<Shelf_Main>& s : shelf_Main)
        if (s && s->productType == ProductType::CARD_TABLE_1 && !s->IsShelfFull()) return true;
    return false;
}

}  // namespace qm
