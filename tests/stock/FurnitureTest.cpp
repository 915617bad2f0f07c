// Furniture bought at the computer: placed at its kind's reserved spots, back after a restart,
// walkable between, and a save the shop cannot show repaired at start without losing the rest.
#include "engine/nav/Navigation.h"
#include "game/data/DefaultData.h"
#include "game/data/ItemLibrary.h"
#include "game/scenes/StockBuilder.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

// A piece is found in the scene by "Shelf_" and its ID whatever its kind, so a table bought after
// the first shelf is "Shelf_1".
class FurnitureTest : public StockTest {
protected:
    // Orders n pieces in one purchase, then closes the store so the test is back in the shop. It
    // returns void because a failing ASSERT macro returns from the function it stands in; that
    // leaves this helper only, and the calling test carries on.
    void buy(ScriptedPlayer& p, const std::string& product, int n) {
        ASSERT_TRUE(p.useComputer());
        ASSERT_TRUE(p.press("FurnitureTabBtn"));
        // Each Plus press adds one piece to the order, so n presses and a single Buy pay for all n
        // together.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(p.pressRowButton(product, "Plus"));
        ASSERT_TRUE(p.pressRowButton(product, "Buy"));
        ASSERT_TRUE(p.press("StoreCloseBtn"));
    }
    // The index is not checked, so i must be below the number of spots of that kind.
    glm::vec3 spot(ProductType kind, int i) { return StockBuilder::Spots(kind)[size_t(i)].position; }
    // The result of find is used unchecked: the object must exist, so assert that first where it
    // may be missing.
    glm::vec3 at(const std::string& name) { return engine->find(name)->transform().position(); }
};

TEST_F(FurnitureTest, TwoShelvesGoToSpotsZeroAndOneAndComeBackThereWithTheirIds) {
    seedCatalogue(300);
    auto& p = play();
    buy(p, "FURNITURE_1", 2);
    ASSERT_EQ(save.file->shelf_Data->size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ((*save.file->shelf_Data)[i].ID, i);
        EXPECT_EQ((*save.file->shelf_Data)[i].furnitureType, ProductType::FURNITURE_1);
        EXPECT_LT(glm::distance(at("Shelf_" + std::to_string(i)), spot(ProductType::FURNITURE_1, i)), 1e-4f);
    }
    // The placed count is saved beside the pieces, and the repair at start compares the two.
    EXPECT_EQ(saved(ProductType::FURNITURE_1).placed_Objects, 2);

    auto& q = restart();
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(glm::distance(at("Shelf_" + std::to_string(i)), spot(ProductType::FURNITURE_1, i)), 1e-4f);
    // The next piece gets the next ID and the next spot.
    buy(q, "FURNITURE_1", 1);
    // Numbering goes on from the saved pieces: IDs 0 and 1 came back, so the third shelf is 2 and
    // not 0 again.
    EXPECT_EQ(save.file->shelf_Data->back().ID, 2);
    EXPECT_LT(glm::distance(at("Shelf_2"), spot(ProductType::FURNITURE_1, 2)), 1e-4f);
}

struct TaskCase {
    const char* product;
    int task;
};
// Takes the buying helpers from FurnitureTest and the case from WithParamInterface, so each
// TaskCase runs as a test of its own.
class FurnitureTaskTest : public FurnitureTest, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(FurnitureTaskTest, PlacingThePieceReportsItsTask) {
    const TaskCase& c = GetParam();
    seedCatalogue(500);
    // Every earlier task is done, so this one is current.
    GameData& f = *save.file;
    // For task 2 this records tasks 0 and 1 as done. The task under test gets no record here, so
    // the one looked for below cannot come from the seeding.
    for (int id = 0; id < c.task; ++id) f.taskData->push_back(TaskDataSave{"t", id, "d", true});
    f.taskCounter = c.task;
    *save.live = f;
    auto& p = play();
    buy(p, c.product, 1);
    bool reported = false;
    // A record with the task's ID is enough; its done flag is not looked at.
    for (const TaskDataSave& t : *save.file->taskData) reported |= t.ID == c.task;
    EXPECT_TRUE(reported);
}
// The last argument names each case after its product, which keeps the names unique only while no
// product appears twice.
INSTANTIATE_TEST_SUITE_P(Furniture, FurnitureTaskTest,
                         ::testing::Values(TaskCase{"CARD_TABLE_1", 2}, TaskCase{"TABLE_1", 6}),
                         [](const auto& i) { return std::string(i.param.product); });

TEST_F(FurnitureTest, EveryKindHasSpotsForItsCapAndCustomersWalkFromTheDoorToEachPiece) {
    seedCatalogue(300);
    int id = 0;
    for (const Single_Product_Data& r :
         *(*DefaultData::shared().Get_Default_Data().products_Data)[0].single_Product_Data) {
        ASSERT_GE(int(StockBuilder::Spots(r.productType).size()), r.max_Product_Buy) << int(r.productType);
        // The IDs run on over all kinds: if the first kind's cap were 3, it would take 0 to 2 and
        // the next kind would start at 3. That lets the loop below reach every piece by counting
        // up to id.
        for (int i = 0; i < r.max_Product_Buy; ++i) seedFurniture(r.productType, id++);
    }
    play();
    auto& nav = engine->service<Navigation>();
    // Baked after play() has put the seeded pieces in the shop, so the paths have to lead round a
    // full shop.
    ASSERT_TRUE(nav.bake());
    const glm::vec3 door{0, 0, 3.4f};
    for (int i = 0; i < id; ++i) {
        const std::string name = "Shelf_" + std::to_string(i);
        bool complete = false;
        // The goal is the piece's Waypoint child, not its middle, which the piece itself covers.
        // The flag starts false for each piece, so an earlier success cannot carry over.
        auto path = nav.findPath(door, at(name + "/Waypoint"), &complete);
        EXPECT_TRUE(complete && !path.empty()) << name;
    }
    bool complete = false;
    nav.findPath(door, {2.4f, 0, 0.5f}, &complete);  // the checkout
    EXPECT_TRUE(complete);
}

TEST_F(FurnitureTest, APlacedShelfRebuildsTheNavigationWhereItStands) {
    seedCatalogue(300);
    auto& p = play();
    auto& nav = engine->service<Navigation>();
    ASSERT_TRUE(nav.bake());
    // Index 4 is the fifth spot, so five shelves must be bought before one stands here.
    const glm::vec3 where = spot(ProductType::FURNITURE_1, 4);
    auto before = nav.samplePosition(where, 0.05f);
    ASSERT_TRUE(before && glm::distance(glm::vec2(before->x, before->z), glm::vec2(where.x, where.z)) < 0.05f)
        << "the empty spot is floor";
    // One and then four make five, which also shows that a second order goes on at spot 1.
    buy(p, "FURNITURE_1", 1);  // spot 0
    buy(p, "FURNITURE_1", 4);  // spots 1 to 4
    // The test does not bake again after buying; the shop has this half second to renew the
    // navigation by itself.
    p.wait(0.5f);
    ASSERT_NE(engine->find("Shelf_4"), nullptr);
    // The nearest walkable point is now off the shelf's footprint.
    auto after = nav.samplePosition(where, 0.05f);
    // Finding no walkable point passes as well as finding one more than 0.3 away; only a point
    // still on the spot fails.
    EXPECT_TRUE(!after || glm::distance(glm::vec2(after->x, after->z), glm::vec2(where.x, where.z)) > 0.3f);
}

// A save written by another build (or damaged): what the shop cannot show is dropped or clamped
// with a log line; everything else is kept.
// Placement goes on from the placed count: counts behind the pieces in the shop are put right
// at the start, so one shelf paid for is one more shelf at the next spot.
TEST_F(FurnitureTest, CountsBehindThePiecesAreRepairedSoABoughtShelfIsPlacedOnce) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedFurniture(ProductType::FURNITURE_1, 1);
    // Two shelves stand in the shop while the counts say one bought and none placed.
    saved(ProductType::FURNITURE_1).numberOfProducts_Bought = 1;
    saved(ProductType::FURNITURE_1).placed_Objects = 0;
    *save.live = *save.file;
    // The capture must exist before play(), since the repairs are logged during the start.
    LogCapture log;
    auto& p = play();
    EXPECT_TRUE(log.contains("furniture FURNITURE_1 bought 1, placed 0, 2 in the shop: bought 2, placed 2"));

    buy(p, "FURNITURE_1", 1);
    ASSERT_EQ(save.file->shelf_Data->size(), 3);
    EXPECT_EQ(save.file->shelf_Data->back().ID, 2);
    EXPECT_LT(glm::distance(at("Shelf_2"), spot(ProductType::FURNITURE_1, 2)), 1e-4f);
    EXPECT_EQ(engine->find("Shelf_3"), nullptr);
    // The repair made both counts 2, so one purchase gives 3 bought against 2 placed: one shelf is
    // due, and it goes to the third spot.
    EXPECT_EQ(saved(ProductType::FURNITURE_1).numberOfProducts_Bought, 3);
    EXPECT_EQ(saved(ProductType::FURNITURE_1).placed_Objects, 3);
    EXPECT_FLOAT_EQ(save.file->Cash, 300 - ItemLibrary::shared().find(ProductType::FURNITURE_1)->boxCost);
}

TEST_F(FurnitureTest, SaveWithUnknownProductsExtraSpotsAndOverfullCountsLoadsRepaired) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    GameData& f = *save.file;
    auto& racks = *(*f.shelf_Data)[0].racks;
    // The fields are product, rack number, quantity and price.
    racks.push_back({ProductType::CARD_PACK_1, 0, 50, 4.0f});                     // over capacity: 8
    racks.push_back({ProductType::CARD_PACK_2, 1, 3, 3.0f});                      // kept as is
    racks.push_back({ProductType::CARD_PACK_2, 9, 3, 3.0f});                      // no such rack
    racks.push_back({ProductType::Embermole, 2, 1, 3.0f});                        // not shown on a shelf
    racks.push_back({ProductType(77), 3, 1, 3.0f});                               // unknown product
    f.shelf_Data->push_back(Shelf_Data{1, ProductType(41), List<Racks_Data>()});  // unknown kind
    // IDs 10 and 11 take both spots of the card table, which leaves none for 12.
    for (int i = 0; i < 2; ++i)
        f.shelf_Data->push_back(Shelf_Data{10 + i, ProductType::CARD_TABLE_1, List<Racks_Data>()});
    f.shelf_Data->push_back(Shelf_Data{12, ProductType::CARD_TABLE_1, List<Racks_Data>()});  // beyond 2 spots
    *save.live = f;
    // The boxes get IDs 0, 1 and 2 in the order they are seeded.
    seedBox(ProductType::CARD_PACK_1, 99, 0.5f, 2.5f);  // over capacity: 12
    seedBox(ProductType::TABLE_1, 1, 1.0f, 2.5f);       // furniture is not delivered in boxes
    seedBox(ProductType::CARD_BOX_1, 5, -1.0f, 2.5f);   // kept
    // This row is CARD_PACK_1, as the log line about the order shows.
    save.file->products_Data->at(1).single_Product_Data->at(0).numberOfProducts_Bought = 100000;
    *save.live = *save.file;

    LogCapture log;
    auto& p = play();
    p.frames(2);
    // The shelf messages give products and kinds by number: 18 is the Embermole seeded on rack 2.
    for (const char* line :
         {"rack 0 of furniture 0 holds 50 items in 8 slots: set to 8",
          "rack 9 of furniture 0 is not a rack of its shelf: dropped",
          "rack 2 of furniture 0 holds product 18", "rack 3 of furniture 0 holds product 77",
          "furniture 1 is of kind 41", "furniture 12 is beyond the 2 spots of its kind",
          "box 0 holds 99 items in 12 slots: set to 12", "box 1 holds product TABLE_1",
          "order of CARD_PACK_1 for 100000 boxes: set to 10"})
        EXPECT_TRUE(log.contains(line)) << line;

    EXPECT_EQ(itemsOn("Shelf_0/Rack_0"), 8);
    EXPECT_EQ(itemsOn("Shelf_0/Rack_1"), 3);
    EXPECT_EQ(tagText("Shelf_0/Rack_1"), "$3.00");
    // Of five rack records, those of racks 0 and 1 stay; 9, 2 and 3 are gone from the save too,
    // not just from view.
    ASSERT_EQ((*save.file->shelf_Data)[0].racks->size(), 2);
    EXPECT_EQ(savedRack(0, 0)->productQuantity, 8);
    std::vector<int> ids;
    for (const Shelf_Data& s : *save.file->shelf_Data) ids.push_back(s.ID);
    // Dropping 1 and 12 does not renumber the others, so gaps in the IDs are normal.
    EXPECT_EQ(ids, (std::vector<int>{0, 10, 11}));
    EXPECT_NE(engine->find("Shelf_11"), nullptr);
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 12);
    EXPECT_EQ(savedBox(1), nullptr);
    EXPECT_EQ(savedBox(2)->products_In_Box_Quantity, 5);
    EXPECT_EQ(box("ItemBox_2").Remaining(), 5);
}

// Quit and start again: the save reads back byte for byte the same and the shop looks the same.
TEST_F(FurnitureTest, FullRestartRestoresFurnitureRacksPricesAndBoxesExactly) {
    seedCatalogue(300);
    auto& p = play();
    buy(p, "FURNITURE_1", 1);
    buy(p, "TABLE_1", 1);
    // Seeded while the game runs, the box is in the save only; the restart that follows brings it
    // into the shop.
    seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);  // as if delivered earlier
    auto& q = restart();
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill("Shelf_0/Rack_2", 5));
    // Shelf_1 is the table. With 5 packs on the shelf and 2 here, 5 of the box's 12 remain.
    ASSERT_TRUE(fill("Shelf_1/Rack_0", 2));
    goTo({-1.0f, 0, 2.0f});
    q.press("PickDropBtn");
    // The dropped box needs this time to settle and have its place saved; without it the
    // comparison after the restart could use an older place.
    q.wait(3.5f);
    ASSERT_TRUE(openPricePanel("Shelf_0/Rack_2"));
    dragPrice(3.3f);
    q.press("PriceOkBtn");
    q.wait(0.5f);

    // Holds plain values, so what was seen before the restart can still be compared when the scene
    // has been built anew.
    struct Look {
        glm::vec3 pos;
        int items;
        std::string tag;
    };
    // Looks everything up by name on each call, so it works before and after the restart alike.
    auto look = [&] {
        std::vector<Look> out;
        // The first seven characters name the piece, "Shelf_0" from "Shelf_0/Rack_2", which holds
        // for one-digit IDs only. Shelf_0/Rack_0 was never filled and checks that an empty rack
        // stays empty.
        for (const char* r : {"Shelf_0/Rack_2", "Shelf_1/Rack_0", "Shelf_0/Rack_0"})
            out.push_back({at(std::string(r).substr(0, 7)), itemsOn(r), tagText(r)});
        return out;
    };
    const std::vector<Look> before = look();
    // This local hides the saved() helper for the rest of the test.
    const GameData saved = *save.file;
    const int remaining = box("ItemBox_0").Remaining();
    const glm::vec3 boxAt = at("ItemBox_0");

    restart();
    EXPECT_EQ(*save.file, saved) << "nothing to repair, nothing changed";
    const std::vector<Look> after = look();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_LT(glm::distance(after[i].pos, before[i].pos), 1e-4f);
        EXPECT_EQ(after[i].items, before[i].items);
        EXPECT_EQ(after[i].tag, before[i].tag);
    }
    EXPECT_EQ(after[0].tag, "$3.30");
    EXPECT_EQ(after[1].tag, "$3.30") << "the table's rack of the same product shares the price";
    EXPECT_EQ(box("ItemBox_0").Remaining(), remaining);
    // Height is left out, and the tolerance is wider than for furniture, which returns to a fixed
    // spot.
    EXPECT_LT(glm::distance(glm::vec2(at("ItemBox_0").x, at("ItemBox_0").z), glm::vec2(boxAt.x, boxAt.z)),
              0.01f);
}

}  // namespace
}  // namespace qm::testing
