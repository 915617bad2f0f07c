// Deliveries as the player orders and carries them: boxes at the marker, their records, and
// boxes that survive a restart with what is left in them.
#include <map>

#include "game/upkeep/CountdownTimer.h"

#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

class DeliveryTest : public StockTest {
protected:
    // Orders at the computer: `boxes` boxes of each product, then closes the store (the
    // countdown starts).
    void order(ScriptedPlayer& p, std::vector<std::pair<std::string, int>> boxes) {
        ASSERT_TRUE(p.useComputer());
        ASSERT_TRUE(p.press("CardsTabBtn"));
        for (auto& [product, n] : boxes) {
            for (int i = 0; i < n; ++i) ASSERT_TRUE(p.pressRowButton(product, "Plus"));
            ASSERT_TRUE(p.pressRowButton(product, "Buy"));
        }
        ASSERT_TRUE(p.press("StoreCloseBtn"));
    }
    // Game seconds at which each box first appeared, waiting at most `limit`.
    std::map<int, float> watchBoxes(ScriptedPlayer& p, int count, float limit) {
        std::map<int, float> seen;
        for (float t = 0; t < limit && int(seen.size()) < count; t += ScriptedPlayer::kFrame) {
            for (int id = 0; id < count; ++id)
                if (!seen.contains(id) && engine->find("ItemBox_" + std::to_string(id))) seen[id] = t;
            p.frames(1);
        }
        return seen;
    }
    // Frames until `done` holds; false after `limit` game seconds.
    template <class Pred>
    bool until(ScriptedPlayer& p, Pred done, float limit) {
        for (float t = 0; !done(); t += ScriptedPlayer::kFrame) {
            if (t > limit) return false;
            p.frames(1);
        }
        return true;
    }
    int savedBoxes() { return save.file->itemBoxMain->size(); }
    int ordered(ProductType t) { return saved(t).numberOfProducts_Bought; }
};

TEST_F(DeliveryTest, ThreeAndTwoBoxesArriveAtTheMarkerAQuarterSecondApart) {
    seedCatalogue(300, 2);
    auto& p = play();
    order(p, {{"CARD_PACK_1", 3}, {"CARD_BOX_1", 2}});
    p.wait(1);
    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    const glm::vec3 marker = engine->find("BoxSpawnPosition")->transform().position();

    std::map<int, float> at = watchBoxes(p, 5, 5);
    ASSERT_EQ(at.size(), 5u);
    for (int id = 1; id < 5; ++id)
        EXPECT_NEAR(at[id] - at[id - 1], 0.25f, 1.5f * ScriptedPlayer::kFrame) << id;
    p.wait(2);

    const auto& records = *save.file->itemBoxMain;
    ASSERT_EQ(records.size(), 5);
    const ProductType expected[] = {ProductType::CARD_PACK_1, ProductType::CARD_PACK_1,
                                    ProductType::CARD_PACK_1, ProductType::CARD_BOX_1,
                                    ProductType::CARD_BOX_1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records[i].box_ID, i);
        EXPECT_EQ(records[i].productType, expected[i]);
        EXPECT_EQ(records[i].products_In_Box_Quantity, i < 3 ? 12 : 8);
        // Side by side in a row from the marker along the shop front, not in a tower at one spot.
        glm::vec3 pos = engine->find("ItemBox_" + std::to_string(i))->transform().position();
        const glm::vec2 drop{marker.x + ProductManager::kDropSpacing * float(i), marker.z};
        EXPECT_LT(glm::distance(glm::vec2(pos.x, pos.z), drop), 0.5f) << "fell by its drop point";
        EXPECT_LT(pos.y, 0.3f) << "on the ground";
    }
    EXPECT_EQ(save.file->counter, 5);
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 0);
    EXPECT_EQ(saved(ProductType::CARD_BOX_1).numberOfProducts_Bought, 0);
}

TEST_F(DeliveryTest, BoxOfEightWithThreePlacedHoldsFiveAfterARestartAndGivesItsFirstRemaining) {
    seedCatalogue(300);
    seedFurniture(ProductType::FURNITURE_1, 0);
    seedBox(ProductType::CARD_BOX_1, 8, 0.5f, 2.5f);
    play();
    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill("Shelf_0/Rack_1", 3));
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 5);

    restart().frames(1);
    ItemInBox& b = box("ItemBox_0");
    EXPECT_EQ(b.Remaining(), 5);
    ASSERT_EQ(b.totalItems.size(), 5u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(b.totalItemsInBox[size_t(k)]->activeSelf(), k < 5) << k;
    EXPECT_EQ(itemsOn("Shelf_0/Rack_1"), 3);
    Ref<GameObject> first = b.totalItemsInBox[0];

    ASSERT_TRUE(carry("ItemBox_0"));
    ASSERT_TRUE(fill("Shelf_0/Rack_1", 1));
    EXPECT_EQ(&first->transform().parent()->gameObject(), engine->find("Shelf_0/Rack_1"));
    EXPECT_EQ(box("ItemBox_0").Remaining(), 4);
    EXPECT_EQ(savedBox(0)->products_In_Box_Quantity, 4);
    EXPECT_EQ(savedRack(0, 1)->productQuantity, 4);
}

class BoxPositionTest : public DeliveryTest, public ::testing::WithParamInterface<float> {};

// A dropped box is found where it lay 3 s after the drop; quit sooner and it comes back where it
// was recorded before, always at height 1.
TEST_P(BoxPositionTest, RestoredWhereItLayThreeSecondsAfterTheDrop) {
    const float waitAfterDrop = GetParam();
    seedCatalogue(300);
    seedBox(ProductType::CARD_PACK_1, 12, 0.5f, 2.5f);
    auto& p = play();
    ASSERT_TRUE(carry("ItemBox_0"));
    goTo({-1.5f, 0, -1.0f});
    p.press("PickDropBtn");
    p.wait(waitAfterDrop);
    const glm::vec3 dropped = engine->find("ItemBox_0")->transform().position();

    restart();
    const glm::vec3 back = engine->find("ItemBox_0")->transform().position();
    EXPECT_NEAR(back.y, 1.0f, 0.02f);  // the height it was put back at, just starting to fall
    const glm::vec2 expect = waitAfterDrop >= 3 ? glm::vec2(dropped.x, dropped.z) : glm::vec2(0.5f, 2.5f);
    EXPECT_LT(glm::distance(glm::vec2(back.x, back.z), expect), 0.05f);
}
INSTANTIATE_TEST_SUITE_P(Boxes, BoxPositionTest, ::testing::Values(3.5f, 1.0f));

// The order was paid; quitting while its countdown ran must not lose it.
TEST_F(DeliveryTest, PaidOrderStillCountingDownIsDeliveredAtTheNextStart) {
    seedCatalogue(300);
    auto& p = play();
    order(p, {{"CARD_PACK_1", 2}});
    p.wait(3);
    ASSERT_TRUE(CountdownTimer::Instance()->isTimerStarted);
    const float paid = save.file->Cash;
    EXPECT_FLOAT_EQ(paid, 270.0f);

    auto& q = restart();
    q.wait(1);
    EXPECT_NE(engine->find("ItemBox_0"), nullptr);
    EXPECT_NE(engine->find("ItemBox_1"), nullptr);
    EXPECT_EQ(save.file->itemBoxMain->size(), 2);
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 0);
    EXPECT_FLOAT_EQ(save.file->Cash, paid);
    const glm::vec3 marker = engine->find("BoxSpawnPosition")->transform().position();
    const glm::vec3 b = engine->find("ItemBox_1")->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(b.x, b.z), glm::vec2(marker.x, marker.z)), 1.5f);
}

// Each saved box left its order in the same save: whenever the game stops, boxes in the shop plus
// boxes still ordered are the boxes paid for.
TEST_F(DeliveryTest, RestartMidDeliveryGivesNoFreeBoxes) {
    seedCatalogue(300);
    auto& p = play();
    order(p, {{"CARD_PACK_1", 5}});
    p.wait(1);
    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    ASSERT_TRUE(until(
        p, [&] { return savedBoxes() == 3; }, 10));
    EXPECT_EQ(ordered(ProductType::CARD_PACK_1), 2);

    auto& q = restart();
    ASSERT_TRUE(until(
        q, [&] { return ordered(ProductType::CARD_PACK_1) == 0; }, 5));
    q.wait(1);
    EXPECT_EQ(savedBoxes(), 5);
    EXPECT_EQ(save.file->counter, 5);
    for (int id = 0; id < 5; ++id) EXPECT_NE(engine->find("ItemBox_" + std::to_string(id)), nullptr) << id;
    EXPECT_EQ(engine->find("ItemBox_5"), nullptr);
}

// An order paid while the last one's boxes still arrive waits for a countdown of its own.
TEST_F(DeliveryTest, OrderPaidWhileBoxesArriveComesWithItsOwnCountdown) {
    seedCatalogue(300);
    auto& p = play();
    order(p, {{"CARD_PACK_1", 5}});
    p.wait(1);
    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    ASSERT_TRUE(until(
        p, [&] { return savedBoxes() == 1; }, 10));
    order(p, {{"CARD_PACK_1", 2}});

    ASSERT_TRUE(until(
        p, [&] { return savedBoxes() == 5; }, 5));
    p.wait(2);
    EXPECT_EQ(savedBoxes(), 5) << "the new order came before its countdown";
    EXPECT_EQ(ordered(ProductType::CARD_PACK_1), 2);
    CountdownTimer& timer = *CountdownTimer::Instance();
    ASSERT_TRUE(timer.isTimerStarted);

    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    ASSERT_TRUE(until(
        p, [&] { return !timer.isTimerStarted; }, 5));
    p.wait(1);
    EXPECT_EQ(savedBoxes(), 7);
    EXPECT_EQ(ordered(ProductType::CARD_PACK_1), 0);
    EXPECT_FLOAT_EQ(save.file->Cash, 300 - 7 * 15.0f);
}

// A save whose box counter fell behind its boxes (hand-edited, or from an older build) is put
// right on load: a new box never takes the ID of one lying in the shop.
TEST_F(DeliveryTest, NewBoxesTakeIdsAboveTheSavedOnesWhenTheCounterFellBehind) {
    seedCatalogue(300);
    for (int i = 0; i < 3; ++i) seedBox(ProductType::CARD_BOX_1, 8, -1.0f + float(i), 2.5f);
    save.file->counter = 0;
    checkedAsLoaded();
    auto& p = play();
    order(p, {{"CARD_PACK_1", 1}});
    p.wait(1);
    ASSERT_TRUE(p.press("FastDeliveryBtn"));
    ASSERT_TRUE(until(
        p, [&] { return savedBoxes() == 4; }, 5));
    EXPECT_EQ(savedBox(3)->productType, ProductType::CARD_PACK_1);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(savedBox(id)->productType, ProductType::CARD_BOX_1) << id;
    EXPECT_EQ(save.file->counter, 4);
    EXPECT_NE(engine->find("ItemBox_3"), nullptr);
}

}  // namespace
}  // namespace qm::testing
