#pragma once
// The headless shop with the new game's real catalogue (the shipped default groups and product
// definitions), a chosen cash and store level, and helpers to read a store row as the player
// sees it.
#include <string>

#include "game/data/DefaultData.h"
#include "game/gameplay/Texts.h"
#include "game/stock/Product_Store.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {

class StoreTest : public ShopTest {
protected:
    // Call before play(): what the saved game holds at start.
    void seedCatalogue(float cash, int storeLevel = 1) {
        GameData& f = *save.file;
        f.products_Data = DefaultData::shared().Get_Default_Data().products_Data;
        f.Cash = cash;
        f.game_Progress->storeLevel = storeLevel;
        save.defaults = f;
        *save.live = f;
    }
    // The saved record of a product (what the file holds after the last save).
    Single_Product_Data& saved(ProductType t) {
        for (Products_Data& g : *save.file->products_Data)
            for (Single_Product_Data& r : *g.single_Product_Data)
                if (r.productType == t) return r;
        ADD_FAILURE() << "no record for product " << int(t);
        static Single_Product_Data none;
        return none;
    }
    Product_Store& row(const std::string& product) {
        GameObject* o = engine->find("Row_" + product);
        EXPECT_NE(o, nullptr) << product;
        return *o->getComponent<Product_Store>();
    }
    std::string text(const std::string& name) {
        GameObject* o = engine->find(name);
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : "<no " + name + ">";
    }
    static bool usable(const Ref<ui::Button>& b) { return b && b->isInteractable(); }
};

}  // namespace qm::testing
