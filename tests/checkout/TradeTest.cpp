// Half an hour of trade played as a shopkeeper plays it: every customer is served at the counter
// through the player's inputs (bag, take the money or card, give the change shown or key the total,
// OK), and the shelf is restocked from boxes ordered at the computer before it runs dry. The queue
// never jams, the till adds up, and nobody is stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/ads/Adds.h"
#include "game/cards/Table.h"
#include "game/customers/AI_Check.h"
#include "game/customers/AI_Manager.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/customers/CustomerWatchdog.h"
#include "game/data/ItemLibrary.h"
#include "game/interaction/CardHolding.h"
#include "game/upkeep/CountdownTimer.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

constexpr const char* kTotal = "HUD/CounterFocusPanel/CounterScreenPanel/TotalRow/TotalText";
const char* const kRacks[] = {"Shelf_0/Rack_0", "Shelf_0/Rack_1", "Shelf_0/Rack_2", "Shelf_0/Rack_3"};
// A box of twelve fits whole once this many packs are left of the 32 places; ordered a little
// earlier, it arrives about then.
constexpr int kRestockAt = 20, kOrderAt = 26;

class TradeTest : public StockTest {
protected:
    AI_Manager& manager() { return *AI_Manager::Instance(); }

    // Before play(): one card shelf whose four racks hold eight packs each at $3.00, the shop open.
    void seedOpenShop() {
        seedCatalogue(100);
        seedFurniture(ProductType::FURNITURE_1, 0);
        GameData& f = *save.file;
        Shelf_Data& shelf = (*f.shelf_Data)[0];
        for (int rack : {0, 1, 2, 3})
            shelf.racks->push_back(Racks_Data{ProductType::CARD_PACK_1, rack, 8, 3.0f});
        f.shop_Status = true;
        save.defaults = f;
        *save.live = f;
    }
    bool aimedOn(const std::string& rackPath) {
        const GameObject* rackObj = engine->find(rackPath);
        for (const GameObject* o = pickup().aimed(); o;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (o == rackObj) return true;
        return false;
    }
    // Boots the seeded shop with the ad settings' card-play switch.
    void bootWithCardPlay(Adds::Status gambling) {
        Prefs::setInt("ToturialDone", 1);
        engine = std::make_unique<Engine>();
        engine->addStartupHook([gambling](Engine& e) {
            e.persistentScene().createObject("AdSettings").addComponent<Adds>().GamblingStatus = gambling;
        });
        registerGameplayScene(*engine);
        engine->boot(kGameplaySceneName);
        player = std::make_unique<ScriptedPlayer>(*engine);
        player->frames(2);
    }
    // Customers standing or walking inside the shop's four walls, as the player sees them.
    int customersInside() {
        int n = 0;
        for (const Ref<GameObject>& r : manager().totalNPC) {
            const glm::vec3 p = r->transform().position();
            n += r->activeInHierarchy() && std::abs(p.x) < 5 && std::abs(p.z) < 4;
        }
        return n;
    }
    int seated() {
        int n = 0;
        for (const Ref<Table>& t : ProductManager::Instance()->tables) n += t ? int(t->players.size()) : 0;
        return n;
    }
    int packsOnShelf() {
        int n = 0;
        for (const char* r : kRacks) n += itemsOn(r);
        return n;
    }
    // At the computer: one box of Ember Starter Packs, then the store closed (the countdown runs).
    bool orderBox() {
        if (!player->useComputer() || !player->press("CardsTabBtn") ||
            !player->pressRowButton("CARD_PACK_1", "Plus") || !player->pressRowButton("CARD_PACK_1", "Buy"))
            return false;
        return player->press("StoreCloseBtn") && CountdownTimer::Instance()->isTimerStarted;
    }
    // A delivered box still holding packs (the one in hand first), or null.
    ItemInBox* boxWithPacks() {
        for (ItemInBox* b : engine->findObjectsOfType<ItemInBox>())
            if (b->Remaining() > 0 && b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    }
    // Carries the box to the shelf, empties it onto the racks, and sets it down in the corner by
    // the shop window, out of the customers' way.
    bool restockFrom(ItemInBox& box) {
        if (!carry(box.gameObject().name)) {
            ADD_FAILURE() << "cannot pick up " << box.gameObject().name << " at "
                          << box.gameObject().transform().position().x << ","
                          << box.gameObject().transform().position().z;
            return false;
        }
        for (const char* r : kRacks) {
            if (box.Remaining() == 0 || itemsOn(r) >= rack(r).capacity) continue;
            // The aim may rest on a pack already there: that fills the same rack.
            if (!aimAtRack(r) && !aimedOn(r)) {
                ADD_FAILURE() << "cannot aim at " << r;
                return false;
            }
            for (int guard = 0; guard < 12 && box.Remaining() > 0 && itemsOn(r) < rack(r).capacity &&
                                player->isShown("ItemActionBtn");
                 ++guard)
                player->press("ItemActionBtn");
        }
        player->wait(0.3f);
        // A look drag starts with a touch, which is also a tap on the world: close to the shelf it
        // can take a pack from a rack above by hand. It goes back where it came from.
        for (const char* r : kRacks) {
            CardHolding* hand = CardHolding::Current();
            if (!hand || !hand->holdsSingleCard()) break;
            if (itemsOn(r) >= rack(r).capacity || !(aimAtRack(r) || aimedOn(r)) ||
                !player->isShown("ActionBtn"))
                continue;
            player->press("ActionBtn");
            player->wait(0.3f);
        }
        goTo({-4.1f, 0, 3.0f});
        if (!player->press("PickDropBtn")) return false;
        player->wait(PhysicsPickup::kCooldownSeconds + 0.1f);  // hands free again
        return !pickup().isPicked && !CardHolding::Current()->holdsSingleCard();
    }
};

TEST_F(TradeTest, HalfAnHourServedAtTheTillAndRestockedKeepsAdmittingAndTheTillAddsUp) {
    Random::seed(3);
    seedOpenShop();
    play();
    const float startCash = data().Cash;
    const float boxCost = ItemLibrary::shared().find(ProductType::CARD_PACK_1)->boxCost;
    auto* dog = engine->findObjectOfType<CustomerWatchdog>();
    ASSERT_NE(dog, nullptr);
    PaymentManager* pm = PaymentManager::Instance();

#ifdef QM_SANITIZED
    const float kSeconds = 30 * 60 / 10;  // the sanitizers look for memory faults, not for jams
#else
    const float kSeconds = 30 * 60;
#endif
    double sales = 0, purchases = 0;
    int served = 0, servedLate = 0, orders = 0, restocks = 0;
    bool ordered = false;
    auto now = [&] { return engine->time().time; };
    const double start = now();
    while (now() - start < kSeconds) {
        const bool late = now() - start > kSeconds / 2;
        if (!pm->displayedItemOnTable.empty() && manager().current_Customer) {
            if (!player->inCounterView()) {
                const bool opened = player->openCounterView();
                ASSERT_TRUE(opened) << "at " << now() - start << " s, action " << player->isShown("ActionBtn")
                                    << " aimed " << (pickup().aimed() ? pickup().aimed()->name : "-")
                                    << " picked " << pickup().isPicked << " served " << served << " orders "
                                    << orders << " restocks " << restocks;
            }
            const std::string total = player->label(kTotal);
            ASSERT_TRUE(player->serveCurrentCustomer()) << "at " << now() - start << " s, total " << total;
            sales += std::stod(total.substr(1));
            ++served;
            servedLate += late;
        } else if (ItemInBox* box = packsOnShelf() <= kRestockAt ? boxWithPacks() : nullptr) {
            if (player->inCounterView()) {
                ASSERT_TRUE(player->closeCounterView());
            }
            ASSERT_TRUE(restockFrom(*box)) << "at " << now() - start << " s";
            ++restocks;
            ordered = false;
        } else if (!ordered && packsOnShelf() <= kOrderAt && !boxWithPacks()) {
            if (player->inCounterView()) {
                ASSERT_TRUE(player->closeCounterView());
            }
            ASSERT_TRUE(orderBox()) << "at " << now() - start << " s";
            purchases += boxCost;
            ++orders;
            ordered = true;
        } else {
            player->wait(0.5f);
        }
        // One customer per queue place, never more than the four places.
        AI_Manager& m = manager();
        ASSERT_LE(m.current_Characters.size(), 4u) << "at " << now() - start << " s";
        std::set<const GameObject*> slots;
        for (const Ref<GameObject>& r : m.current_Characters) {
            const auto& route = r->getComponent<AI_Check>()->waypoint_Sequence;
            ASSERT_FALSE(route.empty());
            ASSERT_TRUE(slots.insert(route.back().get()).second)
                << r->name << " shares a queue place at " << now() - start << " s";
        }
        ASSERT_LE(m.checkReceptionIndex, 4);
        ASSERT_GT(packsOnShelf(), 0) << "the shelf ran dry at " << now() - start << " s";
    }
    EXPECT_GE(served, int(40 * kSeconds / 1800)) << "about one customer every 45 s or better";
    EXPECT_GE(servedLate, int(15 * kSeconds / 1800)) << "still serving in the second half";
    EXPECT_GE(restocks, 1);
    EXPECT_GE(restocks, orders - 1) << "every box delivered went onto the shelf";
    EXPECT_NEAR(data().Cash, startCash + sales - purchases, 0.01 * (served + orders))
        << "the till: start + sales - purchases";
    EXPECT_EQ(data().game_Progress->customerStart, served);
    EXPECT_EQ(dog->recycled, 0) << "nobody stood stuck until the watchdog took it away";
    std::printf("[ trade ] served %d (late %d), orders %d, restocks %d, give-ups %d\n", served, servedLate,
                orders, restocks, dog->giveUps);
}

// A full shop: two card shelves and two card tables. With the queue of four full and both tables
// playing, eight customers are inside at once (the queue places are handed out at the door, so
// those shopping at the shelves hold theirs; the seated ones have left the queue).
TEST_F(TradeTest, AFullShopHoldsEightCustomersShoppingQueuingAndAtTheTables) {
#ifdef QM_SANITIZED
    GTEST_SKIP() << "the same paths as the half hour of trade, which runs under the sanitizers";
#endif
    Random::seed(9);
    seedOpenShop();
    seedFurniture(ProductType::FURNITURE_1, 1);
    seedFurniture(ProductType::CARD_TABLE_1, 2);
    seedFurniture(ProductType::CARD_TABLE_1, 3);
    GameData& f = *save.file;
    for (int rack : {0, 1, 2, 3})
        (*f.shelf_Data)[1].racks->push_back(Racks_Data{ProductType::CARD_PACK_1, rack, 8, 3.0f});
    save.defaults = f;
    *save.live = f;
    bootWithCardPlay(Adds::Status::Yes);
    ASSERT_EQ(ProductManager::Instance()->tables.size(), 2u);
    PaymentManager* pm = PaymentManager::Instance();
    int most = 0, mostSeated = 0, served = 0;
    const double start = engine->time().time;
    // Until both: eight can be inside while the fourth player still walks to its seat.
    while (engine->time().time - start < 600 && (most < 8 || mostSeated < 4)) {
        if (!pm->displayedItemOnTable.empty() && manager().current_Customer) {
            ASSERT_TRUE(player->serveCurrentCustomer());
            ++served;
        } else {
            player->wait(0.5f);
        }
        ASSERT_LE(manager().current_Characters.size(), 4u) << "the queue keeps its four places";
        ASSERT_LE(manager().checkReceptionIndex, 4);
        most = std::max(most, customersInside());
        mostSeated = std::max(mostSeated, seated());
    }
    std::printf("[ full shop ] %d inside after %.0f s, %d served\n", most, engine->time().time - start,
                served);
    EXPECT_GE(most, 8) << "served " << served << ", at most " << mostSeated << " seated";
    EXPECT_EQ(mostSeated, 4) << "both tables full";
}

}  // namespace
}  // namespace qm::testing
