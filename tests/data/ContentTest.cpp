// The authored content the save builds on: the product definitions and the default game.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/AtomicFile.h"
#include "engine/core/ContentFolder.h"
#include "game/data/DefaultData.h"
#include "game/data/ItemLibrary.h"

namespace {

// Loads the shipped definitions and checks them twice: one pass over all product types for the
// fields each must fill, then a pass over types 4 to 17 that gathers price and level extremes and
// compares them once the loop is done.
TEST(Content, EveryProductHasOneDefinitionPacksCheapAndFirstBoxesDearerAndLater) {
    std::string error;
    auto lib = ItemLibrary::load(qm::ContentFolder::file("data/Products.json"), error);
    // Must stop the test here: the lines below dereference the library, and the loader's own
    // message says why it is absent.
    ASSERT_TRUE(lib) << error;
    ASSERT_EQ(lib->all().size(), size_t(kProductTypeCount));
    for (int t = 0; t < kProductTypeCount; ++t) {
        const ItemScriptable* item = lib->find(ProductType(t));
        ASSERT_TRUE(item) << t;
        EXPECT_FALSE(item->itemName.empty());
        EXPECT_FALSE(item->sp.empty());
        EXPECT_GT(item->cost, 0);
        EXPECT_EQ(item->productMainType, t < 4 ? ProductMainType::FURNITURE : ProductMainType::CARDS)
            << item->itemName;
    }
    // The starting values lie outside the expected range, so the first real pack or box replaces
    // them.
    float dearestStarterPack = 0, cheapestBox = 1e9f;
    int firstBoxLevel = 100;
    for (int t = 4; t <= 17; ++t) {
        const ItemScriptable& item = *lib->find(ProductType(t));
        // Whether a type is a box is read from its enumerator's name, so a box type named without
        // "BOX" would be counted as a pack.
        bool box = std::string(productTypeName(item.ProductType)).find("BOX") != std::string::npos;
        EXPECT_GE(item.storeLvl, 1);
        EXPECT_GT(item.boxCost, item.cost) << item.itemName;
        if (box) {
            cheapestBox = std::min(cheapestBox, item.cost);
            // Only packs of level 1 enter the price comparison; a pack unlocked later may cost
            // more than the cheapest box.
            firstBoxLevel = std::min(firstBoxLevel, item.storeLvl);
        } else if (item.storeLvl == 1) {
            dearestStarterPack = std::max(dearestStarterPack, item.cost);
        }
    }
    EXPECT_GT(dearestStarterPack, 0) << "some packs are unlocked from the start";
    EXPECT_LT(dearestStarterPack, cheapestBox);
    EXPECT_GT(firstBoxLevel, 1);
}

// A number its field cannot hold (a fraction for a level, a float beyond float's range) refuses the
// definitions with the field's name; converting it would be undefined.
TEST(Content, ANumberItsFieldCannotHoldRefusesTheDefinitions) {
    std::string good;
    ASSERT_TRUE(qm::readWholeFile(qm::ContentFolder::file("data/Products.json"), good));
    const struct {
        // Each text must match the file's spacing exactly. 1e300 fits a double but not a float,
        // whose largest value is about 3.4e38. The level's text has no comma, so it also matches
        // the start of 12, which becomes 2.52 and is still a fraction.
        const char *from, *to, *message;
    } cases[] = {{"\"cost\": 40,", "\"cost\": 1e300,", "\"cost\" is not a number within a float's range"},
                 {"\"storeLvl\": 1", "\"storeLvl\": 2.5", "\"storeLvl\" is not a whole number"},
                 {"\"productMainType\": 0,", "\"productMainType\": 3.1e104,", "\"productMainType\" is not a whole number"}};
    for (const auto& c : cases) {
        // A fresh copy per case keeps one bad number in the text, so the error can only come from
        // that field.
        std::string text = good;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        std::string error;
        EXPECT_FALSE(ItemLibrary::parse(text, error)) << c.to;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(Content, DefaultGameHasTheCatalogueGroupsInPlaceAndEveryList) {
    std::string error;
    auto asset = DefaultData::load(qm::ContentFolder::file("data/DefaultData.json"), error);
    ASSERT_TRUE(asset) << error;
    const GameData& d = asset->Get_Default_Data();
    ASSERT_TRUE(d.products_Data && d.itemBoxMain && d.shelf_Data && d.revealCardSave && d.specialCards &&
                d.taskData && d.game_Progress);
    ASSERT_GE(d.products_Data->size(), 2);
    // Shared by both groups, so a product listed once in each is caught as well as one repeated
    // within a group.
    std::set<int> catalogue;
    for (int g = 0; g < 2; ++g) {
        const Products_Data& group = (*d.products_Data)[g];
        // A group's position must equal its main type, because loading a save refuses groups in
        // another order.
        EXPECT_EQ(int(group.productMainType), g);
        ASSERT_TRUE(group.single_Product_Data);
        for (const Single_Product_Data& p : *group.single_Product_Data) {
            EXPECT_TRUE(catalogue.insert(int(p.productType)).second)
                << "listed twice: " << int(p.productType);
            EXPECT_EQ(int(p.productType) < 4, g == 0);
            EXPECT_GT(p.max_Product_Buy, 0);
        }
    }
    // 4 furniture types plus the 14 pack and box types, 4 to 17.
    EXPECT_EQ(catalogue.size(), 18u);
    std::vector<ProductType> special(d.specialCards->begin(), d.specialCards->end());
    std::vector<ProductType> creatures;
    for (int t = 18; t <= 27; ++t) creatures.push_back(ProductType(t));
    // Compares order as well as content: the ten types must be listed from 18 up to 27.
    EXPECT_EQ(special, creatures);
    EXPECT_GT(d.Cash, 0);
    EXPECT_GE(d.game_Progress->storeLevel, 1);
    EXPECT_GT(d.game_Progress->customerEnd, d.game_Progress->customerStart);
    EXPECT_TRUE(d.shopName && !d.shopName->empty());
    EXPECT_GT(d.mouseValue, 0);
}

}  // namespace
