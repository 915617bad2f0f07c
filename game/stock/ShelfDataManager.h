#pragma once
// The registry of price tags whose rack holds a product; prices are written to the save through
// it. Also the stock's change signal for the checkout's category list.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

struct ItemScriptable;

namespace qm {

class PriceTag;
class Rack;

class ShelfDataManager : public Component {
public:
    static ShelfDataManager* Instance();

    std::vector<Ref<PriceTag>> price_Tags;
    // Fired after every placement on and removal from a rack (the checkout refreshes the
    // product types on offer).
    Event<> existedCategoryChanged;

    bool Contains(const PriceTag* t) const;
    void AddIfAbsent(PriceTag* t);
    void Remove_Price_Tag(PriceTag* t);
    // Every registered tag's price into its rack's record and its product's current price; one
    // save for the lot.
    void Store_Price_Tags_Value();

    // What `product` sells for: the price on the tag of a rack (other than `except`) holding it,
    // else its cost. One product has one price, so a newly filled rack shows what the checkout
    // charges.
    float ProductPrice(const ItemScriptable& product, const Rack* except) const;
    // ProductPrice through the scene's registry; the cost without one.
    static float PriceOf(const ItemScriptable& product, const Rack* except);

    static void NotifyCategories();

protected:
    void awake() override;
};

}  // namespace qm
