/*
 * Holds the price tags in use and carries prices from them to the rack records and product
 * definitions. Racks register their tag when a product is assigned and remove it when the last
 * pack is picked up. The price panel changes the tags first, then calls Store_Price_Tags_Value to
 * copy them out. Without a manager, PriceOf falls back to the cost and NotifyCategories does
 * nothing.
 */
#include "game/stock/ShelfDataManager.h"

#include <algorithm>

#include "engine/core/InstanceSlot.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Rack.h"
#include "game/stock/StockCommon.h"

namespace qm {

ShelfDataManager* ShelfDataManager::Instance() {
    return InstanceSlot<ShelfDataManager>::get();
}

void ShelfDataManager::awake() {
    InstanceSlot<ShelfDataManager>::set(this);
}

bool ShelfDataManager::Contains(const PriceTag* t) const {
    return std::any_of(price_Tags.begin(), price_Tags.end(),
                       [t](const Ref<PriceTag>& p) { return p.get() == t; });
}

void ShelfDataManager::AddIfAbsent(PriceTag* t) {
    if (t && !Contains(t)) price_Tags.push_back(t);
}

// Also drops entries whose tag no longer exists, so the list is tidied at each removal.
void ShelfDataManager::Remove_Price_Tag(PriceTag* t) {
    std::erase_if(price_Tags, [t](const Ref<PriceTag>& p) { return !p || p.get() == t; });
}

void ShelfDataManager::Store_Price_Tags_Value() {
    GameData* d = stock::Data();
    if (!d) return;
    for (const Ref<PriceTag>& ref : price_Tags) {
        PriceTag* tag = ref.get();
        Rack* rack = tag ? tag->shelf.get() : nullptr;
        if (!rack) continue;
        if (Racks_Data* r = rack->Record(*d)) r->rackPriceTag = tag->currentPrice;
        if (rack->current_Hold_Item) rack->current_Hold_Item->PriceTagCurrentValue = tag->currentPrice;
    }
    // One save for every tag: the file ends the same as with a save per tag, at a tenth of the
    // cost while a price button is held.
    stock::Save();
}

// The first matching tag in registration order decides. Tags at 0 are passed over, so a rack that
// is not priced yet cannot make the product free.
float ShelfDataManager::ProductPrice(const ItemScriptable& product, const Rack* except) const {
    for (const Ref<PriceTag>& ref : price_Tags) {
        const PriceTag* tag = ref.get();
        const Rack* rack = tag ? tag->shelf.get() : nullptr;
        if (rack && rack != except && rack->isItemAssigned && rack->current_Hold_Item == &product &&
            tag->currentPrice > 0)
            return tag->currentPrice;
    }
    return product.cost;
}

float ShelfDataManager::PriceOf(const ItemScriptable& product, const Rack* except) {
    const ShelfDataManager* m = Instance();
    return m ? m->ProductPrice(product, except) : product.cost;
}

void ShelfDataManager::NotifyCategories() {
    if (ShelfDataManager* m = Instance()) m->existedCategoryChanged.invoke();
}

}  // namespace qm
