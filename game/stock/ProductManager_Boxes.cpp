// The stock manager's delivery boxes: the start-up order of the stock, deliveries, box records
// and the boxes restored from the save.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ItemLibrary.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductManager.h"
#include "game/stock/StockCommon.h"

namespace qm {

namespace {
Single_Product_Data* cardRecord(int i) {
    GameData* d = stock::Data();
    if (!d || !d->products_Data || d->products_Data->size() <= int(ProductMainType::CARDS)) return nullptr;
    auto& list = (*d->products_Data)[int(ProductMainType::CARDS)].single_Product_Data;
    return list && i < list->size() ? &(*list)[i] : nullptr;
}
int cardRecordCount() {
    GameData* d = stock::Data();
    if (!d || !d->products_Data || d->products_Data->size() <= int(ProductMainType::CARDS)) return 0;
    auto& list = (*d->products_Data)[int(ProductMainType::CARDS)].single_Product_Data;
    return list ? list->size() : 0;
}
std::string typeText(ProductType t) {
    const char* n = productTypeName(t);
    return n ? n : std::to_string(int(t));
}
}  // namespace

void ProductManager::StartStock() {
    stockSaveChanged_ = false;
    SanitizeStockSave();
    Place_Furniture();
    Load_Old_Product_Box();
    if (stockSaveChanged_) stock::Save();
    Reset_Data_Variables();
}

const Box* ProductManager::FindBox(ProductType t) const {
    for (const Box& b : item_Box_Data)
        if (b.productType == t && b.itemBoxPrefab) return &b;
    return nullptr;
}

const Box* ProductManager::FindRackItem(ProductType t) const {
    for (const Box& b : item_Box_Data)
        if (b.productType == t && b.itemPrefab) return &b;
    return nullptr;
}

void ProductManager::SanitizeStockSave() {
    GameData* d = stock::Data();
    if (!d) return;
    if (!d->itemBoxMain) {
        d->itemBoxMain.emplace();
        stockSaveChanged_ = true;
    }
    if (!d->shelf_Data) {
        d->shelf_Data.emplace();
        stockSaveChanged_ = true;
    }
    auto& boxes = *d->itemBoxMain;
    for (int i = 0; i < boxes.size();) {
        ItemBoxMain& b = boxes[i];
        if (!FindBox(b.productType)) {
            Log::warning("stock", "save: box " + std::to_string(b.box_ID) + " holds product " +
                                      typeText(b.productType) + ", which is not delivered: dropped");
            boxes.removeAt(i);
            stockSaveChanged_ = true;
            continue;
        }
        if (!std::isfinite(b.X_Value) || !std::isfinite(b.Z_Value)) {
            Log::warning("stock",
                         "save: box " + std::to_string(b.box_ID) + " lies nowhere: put at the origin");
            b.X_Value = b.Z_Value = 0;
            stockSaveChanged_ = true;
        }
        ++i;
    }
    // Furniture: a known kind, within its authored spots, one record per ID.
    auto& shelves = *d->shelf_Data;
    std::vector<int> used(furniturePlacementDataList.size(), 0);
    std::vector<int> ids;
    for (int i = 0; i < shelves.size();) {
        Shelf_Data& s = shelves[i];
        FurniturePlacementData* e = FindFurniture(s.furnitureType);
        std::string why;
        if (!e)
            why = "is of kind " + typeText(s.furnitureType) + ", which cannot be placed";
        else if (used[size_t(e - furniturePlacementDataList.data())] >= int(e->furniturePositions.size()))
            why = "is beyond the " + std::to_string(e->furniturePositions.size()) + " spots of its kind";
        else if (std::find(ids.begin(), ids.end(), s.ID) != ids.end())
            why = "repeats an ID";
        if (!why.empty()) {
            Log::warning("stock", "save: furniture " + std::to_string(s.ID) + " " + why + ": dropped");
            shelves.removeAt(i);
            stockSaveChanged_ = true;
            continue;
        }
        ++used[size_t(e - furniturePlacementDataList.data())];
        ids.push_back(s.ID);
        ++i;
    }
    // Bought and placed counts follow the pieces in the shop: placement continues from the
    // placed count, so one behind the pieces put a bought piece on a taken spot (it took the
    // money and placed nothing), one ahead never placed a piece that was paid for.
    if (d->products_Data && !d->products_Data->empty())
        if (auto& list = (*d->products_Data)[int(ProductMainType::FURNITURE)].single_Product_Data)
            for (Single_Product_Data& r : *list) {
                int pieces = 0;
                for (const Shelf_Data& s : shelves) pieces += s.furnitureType == r.productType;
                if (r.placed_Objects == pieces && r.numberOfProducts_Bought >= pieces) continue;
                const int bought = std::max(r.numberOfProducts_Bought, pieces);
                Log::warning("stock", "save: furniture " + typeText(r.productType) + " bought " +
                                          std::to_string(r.numberOfProducts_Bought) + ", placed " +
                                          std::to_string(r.placed_Objects) + ", " + std::to_string(pieces) +
                                          " in the shop: bought " + std::to_string(bought) + ", placed " +
                                          std::to_string(pieces));
                r.numberOfProducts_Bought = bought;
                r.placed_Objects = pieces;
                stockSaveChanged_ = true;
            }
    // Card orders: never below 0, never above the product's cap.
    for (int i = 0; i < cardRecordCount(); ++i) {
        Single_Product_Data* r = cardRecord(i);
        int fixed = std::max(0, r->numberOfProducts_Bought);
        if (r->max_Product_Buy > 0) fixed = std::min(fixed, r->max_Product_Buy);
        if (fixed != r->numberOfProducts_Bought) {
            Log::warning("stock", "save: order of " + typeText(r->productType) + " for " +
                                      std::to_string(r->numberOfProducts_Bought) + " boxes: set to " +
                                      std::to_string(fixed));
            r->numberOfProducts_Bought = fixed;
            stockSaveChanged_ = true;
        }
    }
}

void ProductManager::Reset_Data_Variables() {
    // Paid card orders whose countdown had not ended when the last session stopped are delivered
    // now, their boxes appearing at the marker. Clearing them, as an older build did, took the
    // player's money for nothing.
    for (int i = 0; i < cardRecordCount(); ++i)
        if (cardRecord(i)->numberOfProducts_Bought > 0) {
            GeneratePurchasedEatableBox();
            return;
        }
}

void ProductManager::GeneratePurchasedEatableBox() {
    // What is ordered now is what this countdown delivers; an order paid while these boxes are
    // still arriving waits for its own countdown.
    for (int i = 0; i < cardRecordCount(); ++i) {
        const Single_Product_Data* rec = cardRecord(i);
        const int type = int(rec->productType);
        if (type >= 0 && type < kProductTypeCount)
            releasedBoxes_[size_t(type)] = std::max(0, rec->numberOfProducts_Bought);
    }
    if (!delivering_) startRoutine(DeliverBoxes());
}

std::vector<ProductType> ProductManager::OrderedCardBoxes() const {
    std::vector<ProductType> boxes;
    for (int i = 0; i < cardRecordCount(); ++i)
        for (int k = 0; k < cardRecord(i)->numberOfProducts_Bought; ++k)
            boxes.push_back(cardRecord(i)->productType);
    return boxes;
}

ItemInBox* ProductManager::DeliverOrderedBox(ProductType type, const glm::vec3& at, const glm::quat& rotation) {
    Single_Product_Data* rec = nullptr;
    for (int i = 0; i < cardRecordCount() && !rec; ++i)
        if (cardRecord(i)->productType == type) rec = cardRecord(i);
    if (!rec || rec->numberOfProducts_Bought <= 0) return nullptr;
    const Box* entry = FindBox(type);
    if (!entry) {
        Log::error("stock", "no delivery box for " + typeText(type) + ": its order waits");
        return nullptr;
    }
    GameObject* o = engine().instantiate(entry->itemBoxPrefab);
    ItemInBox* box = o ? o->getComponent<ItemInBox>() : nullptr;
    if (!box) return nullptr;
    o->transform().setPosition(at);
    o->transform().setRotation(rotation);
    // Leaves the order in the very save that records the box: quit, restart or a kill at any
    // moment finds each box either still ordered or delivered.
    rec->numberOfProducts_Bought -= 1;
    Store_Product_Box_When_Purchased(type, *box);
    o->name = "ItemBox_" + std::to_string(box->ID);
    return box;
}

Routine ProductManager::DeliverBoxes() {
    delivering_ = true;
    int dropped = 0;
    for (bool more = true; more;) {
        more = false;
        // The record is looked up again after every save and wait: a save replaces the model.
        for (int i = 0; i < cardRecordCount(); ++i) {
            const ProductType type = cardRecord(i)->productType;
            const int t = int(type);
            if (t < 0 || t >= kProductTypeCount) continue;
            int& released = releasedBoxes_[size_t(t)];
            while (released > 0) {
                glm::vec3 at{0};
                glm::quat rotation{1, 0, 0, 0};
                if (GameObject* marker = boxSpawnPosition.get()) {
                    const glm::vec3 along{kDropSpacing * float(dropped % kDropsPerRow),
                                          kDropRowHeight * float(dropped / kDropsPerRow), 0};
                    at = marker->transform().position() + along;
                    rotation = marker->transform().rotation();
                }
                if (!DeliverOrderedBox(type, at, rotation)) {
                    released = 0;
                    break;
                }
                released -= 1;
                more = true;
                ++dropped;
                co_await wait(kBoxSpawnInterval);
            }
        }
    }
    delivering_ = false;
}

void ProductManager::Store_Product_Box_When_Purchased(ProductType productType, ItemInBox& box) {
    GameData* d = stock::Data();
    if (!d) return;
    if (!d->itemBoxMain) d->itemBoxMain.emplace();
    ItemBoxMain rec;
    rec.productType = productType;
    rec.box_ID = d->counter;
    box.ID = d->counter;
    rec.products_In_Box_Quantity = box.Capacity();
    box.Store_Product_Box_Data();  // no record yet: changes nothing
    d->itemBoxMain->push_back(rec);
    d->counter += 1;
    stock::Save();
}

void ProductManager::Load_Old_Product_Box() {
    GameData* d = stock::Data();
    if (!d || !d->itemBoxMain) return;
    for (ItemBoxMain& rec : *d->itemBoxMain) {
        const Box* entry = FindBox(rec.productType);
        GameObject* o = entry ? engine().instantiate(entry->itemBoxPrefab) : nullptr;
        ItemInBox* box = o ? o->getComponent<ItemInBox>() : nullptr;
        if (!box) continue;
        o->name = "ItemBox_" + std::to_string(rec.box_ID);
        o->transform().setPosition({rec.X_Value, kRestoredBoxHeight, rec.Z_Value});
        box->ID = rec.box_ID;
        const int cap = box->Capacity();
        if (rec.products_In_Box_Quantity < 0 || rec.products_In_Box_Quantity > cap) {
            const int fixed = std::clamp(rec.products_In_Box_Quantity, 0, cap);
            Log::warning("stock", "save: box " + std::to_string(rec.box_ID) + " holds " +
                                      std::to_string(rec.products_In_Box_Quantity) + " items in " +
                                      std::to_string(cap) + " slots: set to " + std::to_string(fixed));
            rec.products_In_Box_Quantity = fixed;
            stockSaveChanged_ = true;
        }
        box->usedQuantity = cap - rec.products_In_Box_Quantity;
        for (int k = 0; k < cap; ++k) {
            if (k < rec.products_In_Box_Quantity) continue;
            if (GameObject* slot = box->totalItemsInBox[size_t(k)].get()) {
                slot->setActive(false);
                box->removed_Item.push_back(slot);
            }
        }
    }
}

}  // namespace qm
