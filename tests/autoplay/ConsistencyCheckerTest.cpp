// The consistency checker on the real shop: a shelf with a stocked rack, delivery boxes and a card
// collection restored from the save agree with it; each kind of damage to the save (or the money)
// is reported with a sentence naming what disagrees.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "game/autoplay/ConsistencyChecker.h"
#include "game/customers/AI_Manager.h"
#include "game/gameplay/GameManager.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

using autoplay::CashLedger;
using autoplay::ConsistencyChecker;

class CheckerTest : public StockTest {
protected:
    // A card shelf whose rack 1 holds 5 Ember Starter Packs, a box of 12 in the shop, and a
    // collection of two card types, all as saved.
    void SetUp() override {
        StockTest::SetUp();
        seedCatalogue(500);
        seedFurniture(ProductType::FURNITURE_1, 0);
        GameData& f = *save.file;
        (*f.shelf_Data)[0].racks->push_back(Racks_Data{ProductType::CARD_PACK_1, 1, 5, 2.5f});
        seedBox(ProductType::CARD_PACK_2, 12, 0.5f, 1.5f);
        f.revealCardSave->push_back(RevealCardSave{ProductType::Embermole, 2});
        f.revealCardSave->push_back(RevealCardSave{ProductType::Aquafang, 1});
        *save.live = f;
        play();
        player->wait(1.5f);  // the box lands
    }
    std::vector<std::string> faults(std::optional<CashLedger> ledger = std::nullopt) {
        return ConsistencyChecker().check(*engine, ledger);
    }
    Racks_Data& liveRack() { return (*(*data().shelf_Data)[0].racks)[0]; }
};

TEST_F(CheckerTest, AShopRestoredFromItsSaveIsConsistent) {
    ASSERT_EQ(itemsOn("Shelf_0/Rack_1"), 5);
    EXPECT_EQ(faults(CashLedger{500, 0, 0}), std::vector<std::string>{});
}

TEST_F(CheckerTest, ARackCountOffByOneIsReported) {
    liveRack().productQuantity += 1;
    EXPECT_EQ(faults(), std::vector<std::string>{"rack Shelf_0/Rack_1 holds 5 items, the save says 6"});
}

TEST_F(CheckerTest, EachKindOfDamageIsNamed) {
    struct Case {
        const char* what;
        std::function<void(GameData&)> damage;
        std::string fault;
    };
    const Case cases[] = {
        {"rack product",
         [](GameData& d) { (*(*d.shelf_Data)[0].racks)[0].productType = ProductType::CARD_PACK_2; },
         "rack Shelf_0/Rack_1 shows CARD_PACK_1, the save says CARD_PACK_2"},
        {"rack record gone", [](GameData& d) { (*d.shelf_Data)[0].racks->clear(); },
         "rack Shelf_0/Rack_1 holds 5 items the save has no record of"},
        {"box count", [](GameData& d) { (*d.itemBoxMain)[0].products_In_Box_Quantity = 11; },
         "box 0 holds 12 items, the save says 11"},
        {"box record gone", [](GameData& d) { d.itemBoxMain->clear(); },
         "box 0 lies in the shop but not in the save"},
        {"saved box not in the shop",
         [](GameData& d) {
             d.itemBoxMain->push_back(ItemBoxMain{ProductType::CARD_PACK_1, 7, 12, 0, 0, 0});
         },
         "the save has box 7 that is not in the shop"},
        {"collection twice",
         [](GameData& d) {
             d.revealCardSave->push_back(RevealCardSave{ProductType::Embermole, 1});
         },
         "the collection lists Embermole twice"},
        {"collection negative", [](GameData& d) { (*d.revealCardSave)[1].numberOfCards = -1; },
         "the collection holds -1 of Aquafang"},
    };
    for (const Case& c : cases) {
        const GameData intact = data();
        c.damage(data());
        EXPECT_EQ(faults(), std::vector<std::string>{c.fault}) << c.what;
        data() = intact;
    }
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// The shop is closed (nobody walks in); each fault is made in the spawner's lists as a slip in
// the customer code would leave them.
TEST_F(CheckerTest, EachQueueFaultIsNamed) {
    AI_Manager& m = *AI_Manager::Instance();
    ASSERT_GE(m.totalNPC.size(), 5u);
    GameObject* c[5];
    for (int i = 0; i < 5; ++i) (c[i] = m.totalNPC[size_t(i)].get())->setActive(false);
    const std::string first = c[0]->name;
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"listed twice",
         [&] {
             c[0]->setActive(true);
             m.current_Characters = {c[0], c[0]};
             m.checkReceptionIndex = 2;
         },
         {"customer " + first + " is in the queue twice"}},
        {"inactive in the queue",
         [&] {
             m.current_Characters = {c[0]};
             m.checkReceptionIndex = 1;
         },
         {"customer " + first + " is in the queue but not in the shop"}},
        {"more than four inside",
         [&] {
             for (GameObject* o : c) o->setActive(true);
             m.current_Characters = {c[0], c[1], c[2], c[3], c[4]};
             m.checkReceptionIndex = 4;
         },
         {"5 customers inside, the queue has 4 places"}},
        {"next place beyond the queue", [&] { m.checkReceptionIndex = 5; }, {"the next queue place is 5"}},
        {"next place below the queue", [&] { m.checkReceptionIndex = -1; }, {"the next queue place is -1"}},
    };
    for (const Case& k : cases) {
        k.damage();
        EXPECT_EQ(faults(), k.faults) << k.what;
        m.current_Characters.clear();
        m.checkReceptionIndex = 0;
        for (GameObject* o : c) o->setActive(false);
    }
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(CheckerTest, CashIsHeldAgainstTheSalesAndPurchasesSeen) {
    EXPECT_EQ(faults(CashLedger{480, 40.5, 20.5}), std::vector<std::string>{});
    EXPECT_EQ(faults(CashLedger{380, 40.5, 20.5, 100}), std::vector<std::string>{}) << "a reward seen";
    EXPECT_EQ(faults(CashLedger{480, 40.5, 20}),
              std::vector<std::string>{"cash is 500.00, the start plus sales minus purchases is 500.50"});
}

// The player and loose objects below the ground or past its edge are out of the world; a carried
// box goes with the player, wherever the camera is.
TEST_F(CheckerTest, WhatFellOutOfTheWorldIsNamedWithWhereItIs) {
    GameObject& box = *engine->find("ItemBox_0");
    GameObject& body = *GameManager::Instance()->player;
    const glm::vec3 boxAt = box.transform().position(), playerAt = body.transform().position();
    box.transform().setPosition({boxAt.x, -40, boxAt.z});
    char fell[96];
    std::snprintf(fell, sizeof fell, "ItemBox_0 is out of the world at (%.1f, -40.0, %.1f)", boxAt.x,
                  boxAt.z);
    EXPECT_EQ(faults(), std::vector<std::string>{fell});
    box.transform().setPosition(boxAt);
    body.transform().setPosition({400, 1, 0});
    EXPECT_EQ(faults(), std::vector<std::string>{"the player is out of the world at (400.0, 1.0, 0.0)"});
    body.transform().setPosition(playerAt);
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// The HUD against the save: the cash display (once its count-up is over), the store level, the
// served count and the task list.
TEST_F(CheckerTest, AHudThatDisagreesWithTheSaveIsNamed) {
    EXPECT_EQ(ConsistencyChecker::checkHud(*engine, data()), std::vector<std::string>{});
    const struct {
        const char* what;
        std::function<void(GameData&)> change;
        std::string fault;
    } cases[] = {
        {"cash", [](GameData& d) { d.Cash = 12.5f; },
         "the HUD shows cash \"$500.00\", the save says \"$12.50\""},
        {"level", [](GameData& d) { d.game_Progress->storeLevel = 4; },
         "the HUD shows the store level \"STORE LEVEL1\", the save says \"STORE LEVEL4\""},
        {"served", [](GameData& d) { d.game_Progress->customerStart = 2; },
         "the HUD shows the served count \"0\", the save says \"2\""},
        {"tasks", [](GameData& d) { d.taskCounter = 3; },
         "the task list counts 0 tasks done, the save says 3"},
    };
    for (const auto& c : cases) {
        GameData changed = data();
        c.change(changed);
        EXPECT_EQ(ConsistencyChecker::checkHud(*engine, changed), std::vector<std::string>{c.fault})
            << c.what;
    }
}

}  // namespace
}  // namespace qm::testing
