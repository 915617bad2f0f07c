#pragma once
// Save graphs shared by the data tests, the interop tests, the benchmarks and the fuzz seeds.
#include <string>

#include "game/data/GameData.h"

namespace fixtures {

inline Single_Product_Data product(const char* name, ProductType t, float price, int maxBuy, int bought = 0,
                                  int placed = 0) {
    Single_Product_Data p;
    p.productName = name;
    p.productType = t;
    p.unitPrice = price;
    p.max_Product_Buy = maxBuy;
    p.numberOfProducts_Bought = bought;
    p.placed_Objects = placed;
    return p;
}

// A shop some hours into the game: 10 shelves with 4 filled racks each, 20 boxes lying around,
// 10 collected card types and 8 completed tasks. Lists grew by appends and lost some elements,
// as they do in play, so capacities and modification counts are not trivial.
inline GameData midGameSave() {
    GameData d;
    d.Cash = 1873.35f;
    d.products_Data.emplace();
    Products_Data furniture;
    furniture.name = "FURNITURE";
    furniture.productMainType = ProductMainType::FURNITURE;
    furniture.single_Product_Data.emplace();
    const char* furnitureNames[] = {"Card Shelf", "Display Table", "Card Table", "Wall Rack"};
    for (int i = 0; i < 4; ++i)
        furniture.single_Product_Data->push_back(
            product(furnitureNames[i], ProductType(i), 40.0f + 10 * i, 6, 3, i == 0 ? 3 : 2));
    Products_Data cards;
    cards.name = "CARDS";
    cards.productMainType = ProductMainType::CARDS;
    cards.single_Product_Data.emplace();
    for (int t = 4; t <= 17; ++t)
        cards.single_Product_Data->push_back(
            product(productTypeName(ProductType(t)), ProductType(t), 2.0f + 0.5f * float(t - 4), 10, t % 3));
    d.products_Data->push_back(std::move(furniture));
    d.products_Data->push_back(std::move(cards));

    d.itemBoxMain.emplace();
    for (int i = 0; i < 23; ++i) {
        ItemBoxMain b;
        b.productType = ProductType(4 + i % 14);
        b.box_ID = 100 + i;
        b.products_In_Box_Quantity = 8 - i % 8;
        b.X_Value = -3.25f + 0.37f * float(i);
        b.Y_Value = 0;
        b.Z_Value = 5.5f - 0.11f * float(i);
        d.itemBoxMain->push_back(b);
    }
    for (int i = 0; i < 3; ++i) d.itemBoxMain->removeAt(2 * i);  // thrown away: 20 left

    for (int s = 0; s < 10; ++s) {
        Shelf_Data shelf;
        shelf.ID = 1000 + s;
        shelf.furnitureType =
            s < 7 ? ProductType::FURNITURE_1 : (s < 9 ? ProductType::TABLE_1 : ProductType::CARD_TABLE_1);
        for (int r = 0; r < 4; ++r) {
            Racks_Data rack;
            rack.productType = ProductType(4 + (s * 4 + r) % 14);
            rack.rack_ID = r;
            rack.productQuantity = 1 + (s + r) % 12;
            rack.rackPriceTag = r == 3 ? 0.0f : 2.99f + 0.25f * float(s + r);
            shelf.racks->push_back(rack);
        }
        d.shelf_Data->push_back(std::move(shelf));
    }

    d.revealCardSave.emplace();
    for (int t = 18; t <= 27; ++t) d.revealCardSave->push_back({ProductType(t), 1 + (t * 7) % 5});
    d.specialCards.emplace();
    for (int t = 18; t <= 27; ++t) d.specialCards->push_back(ProductType(t));

    d.taskData.emplace();
    const char* tasks[] = {"Clean the shop", "Buy a shelf",      "Buy a card table", "Order cards",
                           "Fill a rack",    "Serve a customer", "Buy a table",      "Open a pack"};
    for (int i = 0; i < 8; ++i) d.taskData->push_back({tasks[i], i, std::string("Task: ") + tasks[i], true});

    d.game_Progress = Game_Progress{23, 25, 5};
    d.shop_Status = true;
    d.counter = 123;
    d.isWallColorSet = false;
    d.shopName = "Moonlit Cards";
    d.r = 255;
    d.g = 240;
    d.b = 200;
    d.a = 255;
    d.currentMainProductIndex = 1;
    d.selectedLanguageIndex = 3;
    d.taskCounter = 8;
    d.mouseValue = 2.35f;
    return d;
}

// The corners of the format in one graph: absent lists and strings, a group without a product
// list, empty lists that never grew (they share one empty array), a list of capacity 8 holding 3
// (one run of 5 nulls), a long null run (ObjectNullMultiple), a ProductType list with free slots,
// the same text repeated in adjacent members, non-ASCII text, and extreme numbers.
inline GameData cornerCaseSave() {
    GameData d;
    d.Cash = -0.0f;
    d.products_Data.emplace();
    Products_Data group;
    group.name = "FURNITURE";
    group.productMainType = ProductMainType::FURNITURE;
    d.products_Data->push_back(group);  // single_Product_Data absent
    Products_Data deco;
    deco.name = "FURNITURE";  // the same text as the group before
    deco.productMainType = ProductMainType::DECORATION;
    deco.single_Product_Data.emplace();
    d.products_Data->push_back(deco);
    d.itemBoxMain.emplace();
    for (int i = 0; i < 3; ++i)
        d.itemBoxMain->push_back({ProductType::CARD_BOX_1, i, 8, 1e-30f, -1e30f, 3.4028235e38f});
    d.itemBoxMain->setCapacity(8);
    for (int s = 0; s < 3; ++s) {
        Shelf_Data shelf;
        shelf.ID = s;
        shelf.furnitureType = ProductType::CARD_TABLE_1;
        d.shelf_Data->push_back(shelf);  // racks empty, capacity 0
    }
    d.shelf_Data->setCapacity(300);  // 297 free slots
    d.specialCards.emplace();
    d.specialCards->push_back(ProductType::Hydroshell);
    d.taskData.emplace();
    d.taskData->push_back({"Bücher & Karten ✓", -7, "Bücher & Karten ✓", false});
    d.taskData->push_back({std::string(), 0, std::nullopt, true});
    d.game_Progress = Game_Progress{-1, 2147483647, -2147483647 - 1};
    d.shop_Status = true;
    d.counter = 7;
    d.isWallColorSet = true;
    d.shopName = std::nullopt;
    d.mouseValue = 1.17549435e-38f;
    return d;
}

}  // namespace fixtures
