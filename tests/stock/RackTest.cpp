// Racks as the player fills and empties them: from a carried box, by hand, and the refusals.
#include <tuple>

#include "game/stock/ShelfDataManager.h"
#include "game/stock/ShopWaypoints.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kRack = "Shelf_0/Rack_1";

class RackTest : public StockTest {
protected:
    // A card shelf (ID 0) and a full box of Ember Starter Packs in the shop.
    ScriptedPlayer& shopWithShelfAndBox(ProductType furniture = ProductType::FURNITURE_1) {
        seedCatalogue(300);
        seedFurniture(furniture, 0);
        seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);
        return play();
    }
    void seedRack(int rackId, ProductType t, int quantity, float price) {
        (*save.file->shelf_Data)[0].racks->push_back(Racks_Data{t, rackId, quantity, price});
        *save.live = *save.file;
    }
};

TEST_F(RackTest, RackOfEightTakesEightFromABoxOfTwelveThenSaysItIsFull) {
    auto& p = shopWithShelfAndBox();
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill(kRack, 8));

    EXPECT_EQ(itemsOn(kRack), 8);
    EXPECT_EQ(rack(kRack).capacityCounter, 8);
    ASSERT_NE(savedRack(0, 1), nullptr);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 8);
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 4);
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).placed_Objects, 8);
    // The first item priced the rack at the product's cost; the shelf now offers its waypoint.
    EXPECT_EQ(tagText(kRack), "$2.00");
    EXPECT_FLOAT_EQ(savedRack(0, 1)->rackPriceTag, 2.0f);
    EXPECT_TRUE(ShopWaypoints::Instance()->Contains(engine->find("Shelf_0/Waypoint")));
    // Items stand in slots 0..7 of the pack layout.
    for (Item* it : rack(kRack).Items()) {
        GameObject* slot = rack(kRack).SlotMarker(ProductType::CARD_PACK_1, it->index_Pick_Drop_Index);
        ASSERT_NE(slot, nullptr) << it->index_Pick_Drop_Index;
        EXPECT_LT(glm::distance(it->transform().position(), slot->transform().position()), 1e-3f);
    }

    p.press("ItemActionBtn");
    EXPECT_EQ(prompt(), "This shelf is full");
    EXPECT_EQ(itemsOn(kRack), 8);
    EXPECT_EQ(box("ItemBox_0").Remaining(), 4);
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 4);
}

struct Refusal {
    const char* name;
    ProductType furniture;
    bool rackHoldsOtherProduct;
    const char* prompt;
};
class RackRefusalTest : public RackTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RackRefusalTest, RefusedPlacementShowsItsPromptAndChangesNothing) {
    const Refusal& c = GetParam();
    seedCatalogue(300);
    seedFurniture(c.furniture, 0);
    seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);
    if (c.rackHoldsOtherProduct) seedRack(1, ProductType::CARD_PACK_2, 1, 2.5f);
    play();
    const GameData before = *save.file;
    ASSERT_TRUE(carry("ItemBox_0"));
    const std::string target = c.furniture == ProductType::CARD_TABLE_1 ? "Shelf_0/Rack_0" : kRack;
    ASSERT_TRUE(fill(target, 1));
    EXPECT_EQ(prompt(), c.prompt);
    EXPECT_EQ(box("ItemBox_0").Remaining(), 12);
    EXPECT_EQ(itemsOn(target), c.rackHoldsOtherProduct ? 1 : 0);
    EXPECT_EQ(save.file->shelf_Data, before.shelf_Data);
    EXPECT_EQ(save.file->itemBoxMain->front().products_In_Box_Quantity, 12);
}
INSTANTIATE_TEST_SUITE_P(Racks, RackRefusalTest,
                         ::testing::Values(Refusal{"OtherProduct", ProductType::FURNITURE_1, true,
                                                   "You can't place it here"},
                                           Refusal{"CardTable", ProductType::CARD_TABLE_1, false,
                                                   "You can place Special Cards Here"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(RackTest, PackTakenFromAFullRackByHandCountsOutAndGoesBackToItsSlot) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, 8, 3.0f);
    auto& p = play();
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(p.lookAt(std::string(kRack) + "/Item_3"));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    EXPECT_EQ(Texts::Get(Items_Manager::Instance()->actionBtnText), "PICK CARD");
    p.press("ActionBtn");
    p.wait(0.3f);

    // Count, saved quantity and items on the rack agree at once.
    EXPECT_EQ(rack(kRack).capacityCounter, 7);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 7);
    EXPECT_EQ(itemsOn(kRack), 7);
    EXPECT_EQ(Texts::Get(Items_Manager::Instance()->actionBtnText), "PLACE PACK");
    EXPECT_TRUE(p.isShown("OpenCardBtn"));

    // A second pack cannot be taken while one is held.
    ASSERT_TRUE(p.lookAt(std::string(kRack) + "/Item_4"));
    p.tap();
    EXPECT_EQ(prompt(), "Card is already Picked");
    p.wait(1.1f);

    ASSERT_TRUE(aimAtRack(kRack));
    p.press("ActionBtn");
    p.wait(0.3f);
    EXPECT_EQ(rack(kRack).capacityCounter, 8);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 8);
    EXPECT_EQ(itemsOn(kRack), 8);
    Item* back = engine->find(std::string(kRack) + "/Item_3")->getComponent<Item>();
    EXPECT_EQ(back->index_Pick_Drop_Index, 3);
    EXPECT_FALSE(p.isShown("ActionBtn"));
    EXPECT_FALSE(p.isShown("OpenCardBtn"));
}

TEST_F(RackTest, TakingTheLastPackEmptiesTheRackAndAnotherRackTakesIt) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, 1, 3.0f);
    auto& p = play();
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(use(std::string(kRack) + "/Item_0"));
    EXPECT_EQ(tagText(kRack), "$0.00");
    EXPECT_FALSE(rack(kRack).isItemAssigned);
    EXPECT_EQ(savedRack(0, 1), nullptr);
    EXPECT_FALSE(ShelfDataManager::Instance()->Contains(rack(kRack).priceTag.get()));

    // Dropping with no rack aimed at keeps the pack in hand.
    p.lookAt("Ceiling");  // the ceiling is not aimed at: nothing under the crosshair
    ASSERT_EQ(pickup().aimed(), nullptr);
    p.press("ActionBtn");
    EXPECT_EQ(prompt(), "Point On Rack");
    p.wait(1.1f);

    ASSERT_TRUE(aimAtRack("Shelf_0/Rack_2"));
    p.press("ActionBtn");
    p.wait(0.3f);
    EXPECT_EQ(itemsOn("Shelf_0/Rack_2"), 1);
    ASSERT_NE(savedRack(0, 2), nullptr);
    EXPECT_EQ(savedRack(0, 2)->productQuantity, 1);
    EXPECT_EQ(tagText("Shelf_0/Rack_2"), "$2.00");  // a new rack starts at the cost
}

// A pack in hand is counted out of its rack at once; quitting with it in hand puts it back there,
// whether it was one of three or the rack's last (its record then made again, at its price).
class PackInHandAtQuit : public RackTest, public ::testing::WithParamInterface<int> {};

TEST_P(PackInHandAtQuit, GoesBackToItsRack) {
    const int packs = GetParam();
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, packs, 3.0f);
    play();
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(use(std::string(kRack) + "/Item_0"));
    ASSERT_TRUE(player->isShown("OpenCardBtn"));
    EXPECT_EQ(savedRack(0, 1) ? savedRack(0, 1)->productQuantity : 0, packs - 1);

    restart();
    EXPECT_EQ(itemsOn(kRack), packs);
    ASSERT_NE(savedRack(0, 1), nullptr);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, packs);
    EXPECT_EQ(tagText(kRack), "$3.00");
    EXPECT_FALSE(player->isShown("OpenCardBtn"));
}
INSTANTIATE_TEST_SUITE_P(Racks, PackInHandAtQuit, ::testing::Values(3, 1),
                         [](const auto& i) { return i.param == 1 ? "TheLast" : "OneOfThree"; });

// An opened pack is used up: it does not come back.
TEST_F(RackTest, AnOpenedPackStaysGoneAfterARestart) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, 3, 3.0f);
    auto& p = play();
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(use(std::string(kRack) + "/Item_0"));
    ASSERT_TRUE(p.press("OpenCardBtn"));
    p.frames(2);
    restart();
    EXPECT_EQ(itemsOn(kRack), 2);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 2);
}

// Putting things on a shelf, the player aims at the packs already standing there as often as at
// the rack between them: an item on a rack stands for its rack.
TEST_F(RackTest, AimingAtThePacksOnARackFillsItFromTheCarriedBox) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, 2, 3.0f);
    seedRack(2, ProductType::CARD_PACK_2, 1, 3.0f);
    seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);
    auto& p = play();
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(p.lookAt(std::string(kRack) + "/Item_1"));
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(p.isShown("ItemActionBtn")) << "press " << i;
        ASSERT_NE(pickup().aimed()->getComponent<Item>(), nullptr) << "aiming at a pack, press " << i;
        p.press("ItemActionBtn");
        EXPECT_EQ(prompt(), "") << "press " << i;
    }
    p.wait(0.3f);
    EXPECT_EQ(itemsOn(kRack), 8);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 8);
    EXPECT_EQ(box("ItemBox_0").Remaining(), 6);
    p.press("ItemActionBtn");
    EXPECT_EQ(prompt(), "This shelf is full");
    p.wait(1.1f);

    // The packs of another product on their rack refuse the box as that rack does.
    ASSERT_TRUE(aimAtRack("Shelf_0/Rack_2"));
    ASSERT_TRUE(p.lookAt("Shelf_0/Rack_2/Item_0"));
    p.press("ItemActionBtn");
    EXPECT_EQ(prompt(), "You can't place it here");
    EXPECT_EQ(itemsOn("Shelf_0/Rack_2"), 1);
    EXPECT_EQ(box("ItemBox_0").Remaining(), 6);
}

TEST_F(RackTest, AHandHeldPackGoesToTheRackWhosePacksAreAimedAt) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, 3, 3.0f);
    seedRack(2, ProductType::CARD_PACK_1, 2, 3.0f);
    auto& p = play();
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(use(std::string(kRack) + "/Item_0"));
    ASSERT_TRUE(aimAtRack(kRack));  // the held pack's target is its own rack
    // Straight onto a pack of the rack below, with no sweep over that rack on the way.
    GameManager* gm = GameManager::Instance();
    const glm::vec3 eye = pickup().cam->transform().position();
    const glm::vec3 d = engine->find("Shelf_0/Rack_2/Item_1")->transform().position() - eye;
    gm->player->transform().setEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
    gm->playerChild->transform().setLocalEulerAngles(
        {glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z))), 0, 0});
    p.frames(2);
    ASSERT_EQ(pickup().aimed(), engine->find("Shelf_0/Rack_2/Item_1"));
    p.press("ActionBtn");
    p.wait(0.3f);
    EXPECT_EQ(itemsOn("Shelf_0/Rack_2"), 3) << "the pack goes where the player looks";
    EXPECT_EQ(itemsOn(kRack), 2);
    EXPECT_EQ(savedRack(0, 2)->productQuantity, 3);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 2);
}

// Carrying a box, the player taps a pack on the next rack (a tap reaches it while carrying): it
// comes into hand; the box's next item goes onto the rack now looked at, and the held pack back
// beside it. The box must count out only its own item, for the rack it went onto: otherwise the
// box still lists that item and the next press moves it off its rack uncounted, or the box loses
// one for the pack that came off a rack.
TEST_F(RackTest, CarryingABoxWithAPackInHandKeepsEveryCountRight) {
    constexpr const char* kOther = "Shelf_0/Rack_2";
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedRack(1, ProductType::CARD_PACK_1, 2, 3.0f);
    seedRack(2, ProductType::CARD_PACK_1, 2, 3.0f);
    seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);
    auto& p = play();
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(aimAtRack(kRack));
    ASSERT_TRUE(p.isShown("ItemActionBtn"));
    ASSERT_TRUE(p.tapOn(std::string(kOther) + "/Item_1"));
    ASSERT_TRUE(p.isShown("OpenCardBtn")) << "the tapped pack is in hand";
    ASSERT_EQ(itemsOn(kOther), 1);

    ASSERT_TRUE(aimAtRack(kOther));
    ASSERT_TRUE(p.isShown("ItemActionBtn"));
    p.press("ItemActionBtn");  // the box's next item onto the rack looked at
    p.press("ActionBtn");      // and the held pack back beside it
    p.wait(0.3f);
    ASSERT_TRUE(p.isShown("ItemActionBtn")) << "the box is still carried";
    ASSERT_TRUE(fill(kRack, 1));

    // Every item is where the save and the racks' counts say: the box gave two, no pack moved.
    for (auto [path, id, want] : {std::tuple{kRack, 1, 3}, std::tuple{kOther, 2, 3}}) {
        EXPECT_EQ(itemsOn(path), want) << path;
        EXPECT_EQ(rack(path).capacityCounter, want) << path;
        ASSERT_NE(savedRack(0, id), nullptr) << path;
        EXPECT_EQ(savedRack(0, id)->productQuantity, want) << path;
    }
    EXPECT_EQ(box("ItemBox_0").Remaining(), 10);
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 10);
}

}  // namespace
}  // namespace qm::testing
