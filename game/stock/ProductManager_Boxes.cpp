// The stock manager's delivery boxes: the start-up order of the stock, deliveries, box records
// and the boxes restored from the save.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/interaction/PhysicsPickup.h"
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
    if (boxes.size() > kMaxBoxes) {
        Log::warning("stock", "save: " + std::to_string(boxes.size()) + " boxes, more than the shop holds: the first " +
                                  std::to_string(kMaxBoxes) + " kept");
        while (boxes.size() > kMaxBoxes) boxes.removeAt(boxes.size() - 1);
        stockSaveChanged_ = true;
    }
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

ItemInBox* ProductManager::DeliverOrderedBox(ProductType type, const std::function<void(GameObject&)>& place) {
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
    place(*o);
    // Leaves the order in the very save that records the box: quit, restart or a kill at any
    // moment finds each box either still ordered or delivered.
    rec->numberOfProducts_Bought -= 1;
    Store_Product_Box_When_Purchased(type, *box);
    o->name = "ItemBox_" + std::to_string(box->ID);
    return box;
}

Routine ProductManager::DeliverBoxes() {
    delivering_ = true;
    for (bool more = true; more;) {
        more = false;
        // The record is looked up again after every save and wait: a save replaces the model.
        for (int i = 0; i < cardRecordCount(); ++i) {
            const ProductType type = cardRecord(i)->productType;
            const int t = int(type);
            if (t < 0 || t >= kProductTypeCount) continue;
            int& released = releasedBoxes_[size_t(t)];
            while (released > 0) {
                const Single_Product_Data* rec = cardRecord(i);
                if (!rec || rec->productType != type || rec->numberOfProducts_Bought <= 0) {
                    released = 0;
                    break;
                }
                // A full shop takes the rest of the order once boxes have been thrown away (the
                // order stays in the save until then).
                if (BoxCount() >= kMaxBoxes) {
                    co_await wait(kBoxRoomCheckSeconds);
                    more = true;
                    continue;
                }
                const bool made = DeliverOrderedBox(type, [this](GameObject& o) {
                    if (GameObject* marker = boxSpawnPosition.get()) {
                        o.transform().setPosition(DeliverySpot(o));
                        o.transform().setRotation(marker->transform().rotation());
                    }
                });
                if (!made) {
                    released = 0;
                    break;
                }
                released -= 1;
                more = true;
                co_await wait(kBoxSpawnInterval);
            }
        }
    }
    delivering_ = false;
}

int ProductManager::BoxCount() const {
    GameData* d = stock::Data();
    return d && d->itemBoxMain ? d->itemBoxMain->size() : 0;
}

glm::vec3 ProductManager::DeliverySpot(const GameObject& arriving) const {
    // A box of its own on each drop point of the row, so boxes already lying there (an earlier
    // delivery not yet carried in) are not piled on; once every point holds one, the lowest pile.
    const GameObject* marker = boxSpawnPosition.get();
    if (!marker) return {};
    const glm::vec3 first = marker->transform().position();
    std::array<int, kDropsPerRow> piled{};
    for (const ItemInBox* b : engine().findObjectsOfType<ItemInBox>()) {
        if (&b->gameObject() == &arriving || !b->gameObject().activeInHierarchy() || b->transform().parent())
            continue;
        const glm::vec3 p = b->transform().position();
        for (int k = 0; k < kDropsPerRow; ++k)
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(first.x + kDropSpacing * float(k), first.z)) <
                kDropSpacing / 2)
                ++piled[size_t(k)];
    }
    const int k = int(std::min_element(piled.begin(), piled.end()) - piled.begin());
    return first + glm::vec3(kDropSpacing * float(k), kDropRowHeight * float(piled[size_t(k)]), 0);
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
    // Where it lands, until it has settled and is recorded there: a quit in its first seconds
    // must not bring it back in the middle of the room.
    rec.X_Value = box.transform().position().x;
    rec.Z_Value = box.transform().position().z;
    box.Store_Product_Box_Data();  // no record yet: changes nothing
    d->itemBoxMain->push_back(rec);
    d->counter += 1;
    stock::Save();
}

glm::vec2 ProductManager::FreeFloorSpot(glm::vec2 at, const std::vector<glm::vec2>& taken,
                                        const GameObject& box) {
    auto clearOf = [&](glm::vec2 p) {
        for (const glm::vec2& t : taken)
            if (glm::distance(p, t) < kBoxSpacing) return false;
        return true;
    };
    if (clearOf(at)) return at;
    auto& world = engine().service<PhysicsWorld>();
    const LayerMask solids = kAllLayers & ~layerBit(PhysicsPickup::kCarriedLayer) & ~layerBit(kPeopleLayer);
    constexpr int kRings = 40, kDirections = 16;
    for (int ring = 1; ring <= kRings; ++ring)
        for (int k = 0; k < kDirections; ++k) {
            const float a = 6.2831853f * float(k) / float(kDirections);
            const glm::vec2 p = at + float(ring) * kBoxSpacing * glm::vec2(std::cos(a), std::sin(a));
            if (clearOf(p) && !world.checkSphere({p.x, kRestoredBoxHeight, p.y}, kBoxSpacing / 2, solids,
                                                 QueryTriggers::Ignore, &box))
                return p;
        }
    return at;
}

void ProductManager::Load_Old_Product_Box() {
    GameData* d = stock::Data();
    if (!d || !d->itemBoxMain) return;
    // Boxes saved on top of each other (quit right after deliveries, an edited save) are spread
    // over the floor nearby: a pile of hundreds in one spot costs the physics seconds and gigabytes.
    std::vector<glm::vec2> taken;
    int spread = 0;
    for (ItemBoxMain& rec : *d->itemBoxMain) {
        const Box* entry = FindBox(rec.productType);
        GameObject* o = entry ? engine().instantiate(entry->itemBoxPrefab) : nullptr;
        ItemInBox* box = o ? o->getComponent<ItemInBox>() : nullptr;
        if (!box) continue;
        o->name = "ItemBox_" + std::to_string(rec.box_ID);
        const glm::vec2 saved{rec.X_Value, rec.Z_Value};
        const glm::vec2 at = FreeFloorSpot(saved, taken, *o);
        taken.push_back(at);
        if (at != saved) {
            rec.X_Value = at.x;
            rec.Z_Value = at.y;
            ++spread;
            stockSaveChanged_ = true;
        }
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
    if (spread > 0)
        Log::warning("stock", "save: " + std::to_string(spread) + " boxes lay on others: spread over the floor");
}

}  // namespace qm
