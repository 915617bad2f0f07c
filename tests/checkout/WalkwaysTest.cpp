// Boxes in the shop never cut the customers off, and nothing leaves the world: a whole order at
// the door, an empty box on the till place, the player walking off the pavement's edge, a box
// fallen through the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/checkout/PaymentManager.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/Walkways.h"
#include "game/interaction/OtherInteractables.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

class WalkwaysTest : public StockTest {
protected:
    // Before play(): one card shelf of four racks with eight packs each, the shop open.
    void seedOpenShop() {
        seedCatalogue(100);
        seedFurniture(ProductType::FURNITURE_1, 0);
        GameData& f = *save.file;
        for (int rack : {0, 1, 2, 3})
            (*f.shelf_Data)[0].racks->push_back(Racks_Data{ProductType::CARD_PACK_1, rack, 8, 3.0f});
        f.shop_Status = true;
        save.defaults = f;
        *save.live = f;
    }
    // Waits until a customer stands at the till with its purchase laid out.
    bool customerAtTill(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            if (!PaymentManager::Instance()->displayedItemOnTable.empty() && AI_Manager::Instance()->current_Customer)
                return true;
            player->wait(0.5f);
        }
        return false;
    }
    glm::vec3 at(const std::string& name) { return engine->find(name)->transform().position(); }
};

TEST_F(WalkwaysTest, TenBoxesDeliveredAtOnceLeaveTheDoorOpenAndCustomersReachTheTill) {
    Random::seed(2);
    seedOpenShop();
    saved(ProductType::CARD_PACK_1).numberOfProducts_Bought = 10;  // paid before the last quit
    *save.live = *save.file;
    play();
    ASSERT_TRUE(customerAtTill(150)) << "a customer came in past the ten boxes";
    ASSERT_EQ(save.file->itemBoxMain->size(), 10);
    for (int id = 0; id < 10; ++id) {
        const glm::vec3 p = at("ItemBox_" + std::to_string(id));
        EXPECT_TRUE(p.x > 1.0f && p.z > 4.1f && p.z < 5.6f)
            << "box " << id << " lies along the shop window, off the doorway: " << p.x << ", " << p.z;
    }
}

TEST_F(WalkwaysTest, AnEmptyBoxLeftOnTheTillPlaceIsPushedAsideAndTheCustomerServed) {
    Random::seed(4);
    seedOpenShop();
    const glm::vec3 till{2.55f, 0, 0.5f};  // the first queue place, where the counter sees a customer
    seedBox(ProductType::CARD_PACK_1, 0, till.x + 0.15f, till.z);
    play();
    ASSERT_TRUE(customerAtTill(150)) << "the customer reached the till place";
    const glm::vec3 box = at("ItemBox_0");
    EXPECT_GT(glm::distance(glm::vec2(box.x, box.z), glm::vec2(till.x, till.z)), 0.5f);
    EXPECT_GE(engine->findObjectOfType<Walkways>()->pushes, 1);
    player->wait(4);  // its new place is recorded 3 s after the push
    const ItemBoxMain& rec = (*save.file->itemBoxMain)[0];
    EXPECT_NEAR(rec.X_Value, box.x, 0.05f);
    EXPECT_NEAR(rec.Z_Value, box.z, 0.05f);
}

// Beside the shop the pavement has nothing behind it, and beyond the road nothing either.
TEST_F(WalkwaysTest, WalkingOffThePavementOrTheRoadMeetsTheWorldsEdge) {
    seedCatalogue(100);
    play();
    struct Walk {
        glm::vec3 from;
        float yaw;    // degrees: 180 walks towards -z
        float edgeZ;  // where the ground ends
    };
    for (const Walk& w : {Walk{{7, 0, 5}, 180, 4.2f}, Walk{{-9, 0, 5}, 180, 4.2f}, Walk{{3, 0, 13.5f}, 0, 15.25f}}) {
        GameObject& p = *GameManager::Instance()->player;
        goTo(w.from);
        p.transform().setEulerAngles({0, w.yaw, 0});
        player->walk({0, 1});
        player->wait(4);
        player->walk({0, 0});
        const glm::vec3 now = p.transform().position();
        EXPECT_GT(now.y, -0.1f) << "still on the ground, from " << w.from.x << ", " << w.from.z;
        EXPECT_LT(std::abs(now.z - w.edgeZ), 0.5f) << "walked up to the edge and stopped: z " << now.z;
    }
}

// Walked into the back wall with a box in hand: the box stays in the room, in hand and dropped.
TEST_F(WalkwaysTest, ABoxCarriedIntoAWallStaysOutOfItAndIsDroppedInTheRoom) {
    seedCatalogue(100);
    seedBox(ProductType::CARD_PACK_1, 12, -1.5f, -1.0f);
    play();
    ASSERT_TRUE(carry("ItemBox_0"));
    GameObject& p = *GameManager::Instance()->player;
    goTo({-1.5f, 0, -3.0f});
    p.transform().setEulerAngles({0, 180, 0});
    player->walk({0, 1});
    player->wait(1.5f);
    player->walk({0, 0});
    player->frames(1);
    constexpr float kWallInside = -4.0f, kHalfDepth = 0.17f;  // the back wall's face; the box's half depth
    ASSERT_LT(p.transform().position().z, -3.6f) << "at the wall";
    EXPECT_GT(at("ItemBox_0").z, kWallInside + kHalfDepth) << "in hand, in front of the wall";
    player->press("PickDropBtn");
    player->wait(2);
    EXPECT_GT(at("ItemBox_0").z, kWallInside + kHalfDepth) << "dropped in the room";
    EXPECT_GT(at("ItemBox_0").y, 0.0f);
}

// From the till the way out leads round the counter's near end, past the dustbin's place: the player
// carrying a box gets through it (a bin at the counter's end once left them stuck there for good).
TEST_F(WalkwaysTest, ThePlayerCarryingABoxWalksOutFromBehindTheCounter) {
    seedCatalogue(100);
    seedBox(ProductType::CARD_PACK_1, 12, 4.55f, 1.2f);
    play();
    GameObject& p = *GameManager::Instance()->player;
    goTo({4.55f, 0, 0.8f});  // the cashier's place behind the counter
    ASSERT_TRUE(carry("ItemBox_0"));
    goTo({4.55f, 0, 0.8f});
    p.transform().setEulerAngles({0, 0, 0});  // towards the shop's front, along the counter
    player->walk({0, 1});
    player->wait(1.6f);
    p.transform().setEulerAngles({0, -90, 0});  // round the counter's end, into the shop
    player->wait(1.6f);
    player->walk({0, 0});
    player->frames(1);
    EXPECT_LT(p.transform().position().x, 3.0f) << "out in the shop, past the counter's end";
    EXPECT_TRUE(GameManager::PlayerHandsFull()) << "still carrying the box";
}

TEST_F(WalkwaysTest, ABoxAndThePlayerBelowTheGroundComeBack) {
    seedCatalogue(100);
    seedBox(ProductType::CARD_PACK_1, 12, -1.5f, -1.0f);
    play();
    player->wait(1);
    engine->find("ItemBox_0")->transform().setPosition({-1.5f, -30, -1.0f});
    goTo({8, -30, 20});
    player->wait(1);
    EXPECT_GT(at("ItemBox_0").y, -0.5f);
    EXPECT_GT(GameManager::Instance()->player->transform().position().y, -0.5f);
    const glm::vec3 p = GameManager::Instance()->player->transform().position();
    EXPECT_TRUE(std::abs(p.x) < 5 && std::abs(p.z) < 4) << "back in the shop";
}

// Saved on top of each other (a quit right after deliveries): they come back side by side.
TEST_F(WalkwaysTest, BoxesSavedAtOneSpotComeBackSideBySide) {
    seedCatalogue(100);
    constexpr int kBoxes = 20;
    for (int i = 0; i < kBoxes; ++i) seedBox(ProductType::CARD_PACK_1, 12, -1.5f, -1.0f);
    play();
    player->wait(2);
    float closest = 1e9f;
    for (int a = 0; a < kBoxes; ++a)
        for (int b = a + 1; b < kBoxes; ++b) {
            const glm::vec3 pa = at("ItemBox_" + std::to_string(a)), pb = at("ItemBox_" + std::to_string(b));
            closest = std::min(closest, glm::distance(glm::vec2(pa.x, pa.z), glm::vec2(pb.x, pb.z)));
        }
    EXPECT_GT(closest, 0.5f) << "no two boxes in one pile";
    const auto& recs = *save.file->itemBoxMain;
    EXPECT_NE(glm::vec2(recs[1].X_Value, recs[1].Z_Value), glm::vec2(recs[0].X_Value, recs[0].Z_Value))
        << "their new places are saved";
}

// A shop holding all the boxes it can: an order waits, still in the save, until one is thrown away.
TEST_F(WalkwaysTest, AnOrderForAFullShopWaitsUntilABoxIsThrownAway) {
    seedCatalogue(100);
    constexpr int kFull = ProductManager::kMaxBoxes;
    for (int i = 0; i < kFull; ++i)
        seedBox(ProductType::CARD_PACK_1, 12, -4.2f + 0.6f * float(i % 15), -3.5f + 0.4f * float(i / 15));
    saved(ProductType::CARD_PACK_1).numberOfProducts_Bought = 1;  // paid before the last quit
    *save.live = *save.file;
    play();
    player->wait(3);
    EXPECT_EQ(save.file->itemBoxMain->size(), kFull);
    EXPECT_EQ(saved(ProductType::CARD_PACK_1).numberOfProducts_Bought, 1) << "still ordered";
    EXPECT_EQ(engine->find("ItemBox_" + std::to_string(kFull)), nullptr);
    // Into the trash bin's mouth, as a throw lands it.
    engine->find("ItemBox_0")->transform().setPosition(at("TrashBin/TrashBinMouth"));
    player->wait(3);
    EXPECT_NE(engine->find("ItemBox_" + std::to_string(kFull)), nullptr) << "delivered once there was room";
    EXPECT_EQ(save.file->itemBoxMain->size(), kFull);
}

// The player shuts the door by hand while a customer walks in: it swings open again, and the
// customer reaches the till.
TEST_F(WalkwaysTest, TheDoorShutOnACustomerWalkingInOpensAgain) {
    Random::seed(1);
    seedOpenShop();
    play();
    auto letIn = [] {
        for (const Ref<GameObject>& r : AI_Manager::Instance()->totalNPC)
            if (r->activeInHierarchy() && r->getComponent<AI_Check>()->is_In_Shop) return true;
        return false;
    };
    for (int i = 0; i < 60 * 60 && !letIn(); ++i) player->frames(1);
    ASSERT_TRUE(letIn());
    // Standing before it, a tap on the open door shuts it (the look drag's touch may be that tap).
    auto* door = engine->find("Door")->getComponent<OtherInteractables>();
    ASSERT_TRUE(player->standBefore("Door", 1.2f));
    if (door->toggle) player->tap();
    player->frames(1);
    goTo({-3, 0, 0});  // out of the way
    player->wait(0.5f);
    EXPECT_TRUE(door->toggle) << "open again";
    EXPECT_TRUE(customerAtTill(120));
}

// A hand-edited save with more boxes than a shop holds brings back the first ones only.
TEST_F(WalkwaysTest, ASaveWithMoreBoxesThanTheShopHoldsKeepsTheFirstOnes) {
    seedCatalogue(100);
    const int extra = 5, total = ProductManager::kMaxBoxes + extra;
    for (int i = 0; i < total; ++i)
        seedBox(ProductType::CARD_PACK_1, 12, -4.2f + 0.6f * float(i % 15), -3.5f + 0.4f * float(i / 15));
    play();
    player->wait(1);
    ASSERT_EQ(save.file->itemBoxMain->size(), ProductManager::kMaxBoxes);
    EXPECT_EQ(save.file->itemBoxMain->back().box_ID, ProductManager::kMaxBoxes - 1);
    EXPECT_NE(engine->find("ItemBox_" + std::to_string(ProductManager::kMaxBoxes - 1)), nullptr);
    EXPECT_EQ(engine->find("ItemBox_" + std::to_string(ProductManager::kMaxBoxes)), nullptr);
}

}  // namespace
}  // namespace qm::testing
