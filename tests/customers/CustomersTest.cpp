// Customers in the headless shop, played through: the spawner's pacing, a customer's road from
// the street to the till, the queue and its limit, the closed or empty shop, the recycling at the
// exit, the watchdog, and hours of trade without the queue jamming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CustomerFixture.h"
#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/HumanoidRenderer.h"
#include "game/customers/CustomerWatchdog.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/LiveGame.h"
#include "game/interaction/OtherInteractables.h"

namespace qm::testing {
namespace {

TEST_F(CustomerTest, SpawnerActivatesOneCharacterPerSecondAfterItsFirstDelay) {
    seedShop(8);
    play();
    // The first activation falls due at 2 s of the spawner's clock, then one a second.
    struct At {
        float seconds;
        int active;
    };
    float now = 2 * ScriptedPlayer::kFrame;
    for (const At& at : {At{1.9f, 0}, At{2.1f, 1}, At{3.1f, 2}, At{5.1f, 4}}) {
        player->wait(at.seconds - now);
        now = at.seconds;
        EXPECT_EQ(activeCustomers(), at.active) << "at " << at.seconds << " s";
    }
}

TEST_F(CustomerTest, BeforeTheTutorialEndsNobodyComesThenTheSpawnerStarts) {
    seedShop(8);
    play(false);
    player->wait(8);
    EXPECT_EQ(activeCustomers(), 0);
    EXPECT_FALSE(manager().IsSpawning());
    manager().TutorialNotEnded();  // the tutorial's last step
    EXPECT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 1);
    player->wait(3);
    EXPECT_GE(activeCustomers(), 1);
}

TEST_F(CustomerTest, AdmittedCustomerTakesAProductThenStepsUpToTheTill) {
    seedShop(8);
    auto& p = openShop();
    (void)p;
    bool sawPickupAtShelf = false;
    GameObject* shelfPoint = waypoint(kShelfPoint);
    ASSERT_NE(shelfPoint, nullptr);
    ASSERT_TRUE(waitUntil(120, [&] {
        for (const Ref<GameObject>& r : manager().totalNPC)
            if (r && r->activeInHierarchy() && ai(r.get()).anim->currentState().isName("Pickup") &&
                flatDistance(r.get(), shelfPoint) < 0.5f)
                sawPickupAtShelf = true;
        return bool(manager().current_Customer);
    })) << "nobody reached the till";
    GameObject* c = manager().current_Customer.get();
    EXPECT_TRUE(sawPickupAtShelf) << "the product is taken with the pick-up animation at the shelf";
    AI_Check& k = check(c);
    EXPECT_TRUE(k.is_In_Shop);
    EXPECT_TRUE(k.collectProduct);
    ASSERT_EQ(k.waypoint_Sequence.size(), 2u);
    EXPECT_EQ(k.waypoint_Sequence[0].get(), shelfPoint) << "the one shelf holding products";
    EXPECT_EQ(k.waypoint_Sequence[1].get(), waypoint("Reception_Waypoint_0"));
    ASSERT_FALSE(manager().current_Characters.empty());
    EXPECT_EQ(manager().current_Characters[0].get(), c);
    // The bag goes from the customer's hand onto the counter.
    EXPECT_TRUE(p.isShown("ShoppingBagOnTable"));
    EXPECT_FALSE(k.shopping_Bag->activeSelf());
    // It stops on its place and turns to the cashier behind the counter.
    player->wait(1.5f);
    EXPECT_LT(flatDistance(c, waypoint("Reception_Waypoint_0")), 0.3f);
    EXPECT_GT(c->transform().forward().x, 0.95f);
    EXPECT_TRUE(ai(c).anim->currentState().isName("Idle"));
    EXPECT_FALSE(ai(c).anim->getBool("Walk"));
}

// Walking away from the shelf with the product: the soles on the shop floor (not on the walking
// mesh, which lies a voxel above it) and the bag in the hand.
TEST_F(CustomerTest, ShoppersWalkOnTheFloorWithTheBagInTheirHand) {
    seedShop(8);
    openShop();
    GameObject* shopper = nullptr;
    ASSERT_TRUE(waitUntil(120, [&] {
        for (const Ref<GameObject>& r : manager().totalNPC)
            if (r && r->activeInHierarchy() && check(r.get()).shopping_Bag->activeSelf() &&
                ai(r.get()).anim->currentState().isName("Walk"))
                shopper = r.get();
        return shopper != nullptr;
    })) << "nobody walked off with a product";
    const auto* body = shopper->getComponent<HumanoidRenderer>();
    GameObject* bag = check(shopper).shopping_Bag.get();
    for (int i = 0; i < 30 && bag->activeSelf(); ++i) {
        player->frames(1);
        glm::vec3 heel[2], toe[2];
        body->solePoints(heel, toe);
        EXPECT_NEAR(std::min({heel[0].y, heel[1].y, toe[0].y, toe[1].y}), 0.0f, 0.015f) << "frame " << i;
        const glm::vec3 hand = body->handPosition(false);
        EXPECT_LT(glm::length(glm::vec2(bag->transform().position().x - hand.x, bag->transform().position().z - hand.z)),
                  0.05f)
            << "frame " << i << ": the bag is not in the hand";
    }
}

// The next in the queue already standing in the till's volume when the queue moves up (it walked
// through it on the way to its place behind) steps up all the same: no new entry comes for it,
// and the queue stood still for good behind it.
TEST_F(CustomerTest, TheNextInLineAlreadyAtTheTillIsServedWhenTheQueueMovesUp) {
    seedShop(8);
    openShop();
    GameObject* till = waypoint("Reception_Waypoint_0");
    ASSERT_TRUE(waitUntil(240, [&] {
        return manager().current_Customer && manager().current_Characters.size() >= 2 &&
               ai(manager().current_Characters[1].get()).target.get() == waypoint("Reception_Waypoint_1");
    })) << "a customer at the till and the next heading for the place behind";
    GameObject* served = manager().current_Customer.get();
    GameObject* next = manager().current_Characters[1].get();
    ASSERT_NE(served, next);
    // The next one passes through the till's volume on its way back.
    next->transform().setPosition(till->transform().position() + glm::vec3(0, 0, -0.1f));
    player->frames(3);
    ASSERT_EQ(manager().current_Customer.get(), served) << "brushing past it is no step up";
    // The first one paid and left the queue, as the checkout does.
    manager().RemoveFromShop(served);
    manager().Move_Queue_Up();
    ASSERT_EQ(ai(next).target.get(), till);
    EXPECT_TRUE(waitUntil(2, [&] { return manager().current_Customer.get() == next; }))
        << "the next in line, already at the till, is the customer there";
}

TEST_F(CustomerTest, SpawnerTakesItsCharactersInThePoolsOrder) {
    seedShop(8);
    play();
    const std::vector<Ref<GameObject>> pool = manager().npcs;
    ASSERT_GE(pool.size(), 4u);
    std::vector<GameObject*> order;
    ASSERT_TRUE(waitUntil(30, [&] {
        for (const Ref<GameObject>& r : pool)
            if (r->activeSelf() && std::find(order.begin(), order.end(), r.get()) == order.end())
                order.push_back(r.get());
        return order.size() == 4;
    }));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], pool[i].get()) << "activation " << i;
}

// A customer's shelf is drawn from every shelf holding products, the last one included.
TEST_F(CustomerTest, EveryStockedShelfCanBeACustomersChoice) {
    constexpr int kShelves = 3;
    seedShop(8, false, 3.0f, kShelves);
    openShop();
    ASSERT_EQ(manager().shop_Waypoints().size(), size_t(kShelves));
    GameObject* c = customer(0);
    std::set<std::string> chosen;
    for (int draw = 0; draw < 60; ++draw) {
        check(c).waypoint_Sequence.clear();
        check(c).Check_Inside_Shop_Waypoints();
        ASSERT_EQ(check(c).waypoint_Sequence.size(), 2u) << "a shelf, then its queue place";
        chosen.insert(check(c).waypoint_Sequence.front()->transform().parent()->gameObject().name);
        manager().RemoveFromShop(c);
        manager().checkReceptionIndex = 0;
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Shelf_0", "Shelf_1", "Shelf_2"}));
}

TEST_F(CustomerTest, QueueFillsFourSlotsInOrderAndTurnsTheFifthAway) {
    seedShop(8);
    openShop();
    ASSERT_TRUE(waitUntil(240, [&] {
        return manager().current_Characters.size() == 4 && [&] {
            for (int i = 0; i < 4; ++i)
                if (flatDistance(manager().current_Characters[size_t(i)].get(),
                                 waypoint("Reception_Waypoint_" + std::to_string(i))) > 0.4f)
                    return false;
            return true;
        }();
    })) << "four customers should stand in the four slots";
    EXPECT_EQ(manager().checkReceptionIndex, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(check(manager().current_Characters[size_t(i)].get()).waypoint_Sequence.back().get(),
                  waypoint("Reception_Waypoint_" + std::to_string(i)));

    // With the queue full the next ones are sent past, and the standing customers keep running their
    // queue stop (delay 1 s) about once a second.
    GameObject* last = manager().current_Characters[3].get();
    int queueStops = 0;
    check(last).waypoints_Data[2].action_After_Delay.addListener([&] { ++queueStops; });
    // Turned away by the admission rule itself: never sent to the entrance, where a re-check
    // would still send it back out.
    int refused = 0;
    for (int s = 0; s < 30; ++s) {
        player->wait(1);
        for (const Ref<GameObject>& r : manager().totalNPC) {
            if (!r || !r->activeInHierarchy() || manager().InShop(r.get())) continue;
            EXPECT_FALSE(check(r.get()).is_In_Shop)
                << r->name << " admitted to a full queue at " << s << " s";
            EXPECT_NE(ai(r.get()).target.get(), manager().In_Waypoint.get())
                << r->name << " at " << s << " s";
            if (ai(r.get()).target.get() == manager().pass_Waypoint.get()) ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(manager().current_Characters.size(), 4u);
    EXPECT_EQ(manager().checkReceptionIndex, 4);
    EXPECT_GE(queueStops, 25);
    EXPECT_LE(queueStops, 30);
}

// The sign turned to "Closed" with customers inside: they shop, queue and are let go as usual;
// nobody new comes in; the door, swung open with the open shop (and kept open while it is), shuts
// once the last one is gone.
TEST_F(CustomerTest, ClosingTheShopLetsThoseInsideFinishAndAdmitsNoOneNew) {
    seedShop(8);
    auto& p = openShop();
    auto* door = engine->find("Door")->getComponent<OtherInteractables>();
    auto hingeYaw = [&] {
        return std::remainder(engine->find("DoorHinge")->transform().localEulerAngles().y, 360.0f);
    };
    EXPECT_TRUE(door->toggle) << "the open shop swings its door open";
    EXPECT_NEAR(hingeYaw(), -100, 0.5f);
    // Shut by hand while the shop is open (a stray tap), it swings open again at once: a shut door
    // would keep every customer out for good.
    ASSERT_TRUE(p.standBefore("Door", 1.0f) && p.isShown("ActionBtn") && p.press("ActionBtn"));
    p.frames(1);
    EXPECT_TRUE(door->toggle);
    EXPECT_NEAR(hingeYaw(), -100, 0.5f);
    ASSERT_TRUE(waitUntil(120, [&] { return manager().current_Characters.size() >= 2; }));

    ASSERT_TRUE(p.standBefore("DoorSign", 1.2f) && p.isShown("ActionBtn") && p.press("ActionBtn"));
    p.frames(1);
    ASSERT_FALSE(LiveGame::Data()->shop_Status);
    std::vector<GameObject*> inside;
    for (const Ref<GameObject>& r : manager().totalNPC)
        if (r->activeInHierarchy() && check(r.get()).is_In_Shop) inside.push_back(r.get());
    auto wasInside = [&](const GameObject* c) {
        return std::find(inside.begin(), inside.end(), c) != inside.end();
    };
    ASSERT_GE(inside.size(), 2u);

    int letGo = 0;
    Ref<GameObject> lastServed;
    const bool allGone = waitUntil(240, [&] {
        for (const Ref<GameObject>& r : manager().totalNPC) {
            EXPECT_TRUE(wasInside(r.get()) || !(r->activeInHierarchy() && check(r.get()).is_In_Shop))
                << r->name << " came in after closing";
            EXPECT_TRUE(wasInside(r.get()) || !manager().InShop(r.get())) << r->name;
        }
        GameObject* cur = manager().current_Customer.get();
        if (cur && cur != lastServed.get() && cur->activeInHierarchy() && ai(cur).ReachDestination()) {
            manager().PassCustomer();  // the cashier lets each one go
            lastServed = cur;
            ++letGo;
        }
        for (GameObject* c : inside)
            if (c->activeInHierarchy() && check(c).is_In_Shop) return false;
        return true;
    });
    ASSERT_TRUE(allGone) << "those inside finish their round and leave";
    EXPECT_GE(letGo, 1) << "they still queued up to the till";
    EXPECT_TRUE(manager().current_Characters.empty());
    p.frames(2);
    EXPECT_FALSE(door->toggle) << "the last one gone, the door shuts";
    EXPECT_NEAR(hingeYaw(), 0, 0.5f);
}

struct NobodyCase {
    const char* name;
    int packs;
    bool open;
};
class NobodyEntersTest : public CustomerTest, public ::testing::WithParamInterface<NobodyCase> {};

TEST_P(NobodyEntersTest, PassersByWalkTheStreetAndAreRecycledAtTheExit) {
    const NobodyCase& c = GetParam();
    seedShop(c.packs, c.open);
    openShop();
    GameObject* first = customer(0);
    const glm::vec3 spawn = first->transform().position();
    bool wasOut = false;
    ASSERT_TRUE(waitUntil(60, [&] {
        EXPECT_TRUE(manager().current_Characters.empty());
        wasOut |= first->activeInHierarchy();
        return wasOut && !first->activeInHierarchy();
    })) << "the first passer-by should reach the exit";
    // Recycled: pooled, reset and back at its spawn point for the next walk.
    EXPECT_TRUE(manager().InPool(first));
    EXPECT_FALSE(ai(first).target);
    EXPECT_FALSE(check(first).is_In_Shop);
    EXPECT_FALSE(check(first).shopping_Bag->activeSelf());
    EXPECT_LT(glm::length(glm::vec2(first->transform().position().x - spawn.x,
                                    first->transform().position().z - spawn.z)),
              0.05f);
    EXPECT_EQ(manager().checkReceptionIndex, 0);
}
INSTANTIATE_TEST_SUITE_P(Shop, NobodyEntersTest,
                         ::testing::Values(NobodyCase{"Closed", 8, false}, NobodyCase{"EmptyRacks", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerTest, CustomerCagedByNewFurnitureGivesUpThenIsRecycled) {
    seedShop(8);
    openShop();
    GameObject* c = nullptr;
    ASSERT_TRUE(waitUntil(90, [&] {
        for (const Ref<GameObject>& r : manager().current_Characters)
            if (r && ai(r.get()).waypointCounter == 1 && r->transform().position().z < 2) c = r.get();
        return c != nullptr;
    }));
    // Furniture dropped all round it: no way to the shelf, the queue or out.
    const glm::vec3 at = c->transform().position();
    // The pen is wide enough to keep some floor inside (a smaller one leaves none, and the crowd
    // sets the customer on the nearest floor outside it).
    const glm::vec3 walls[][2] = {{{0, 0.6f, -1.3f}, {2.8f, 1.2f, 0.2f}},
                                  {{0, 0.6f, 1.3f}, {2.8f, 1.2f, 0.2f}},
                                  {{-1.3f, 0.6f, 0}, {0.2f, 1.2f, 2.8f}},
                                  {{1.3f, 0.6f, 0}, {0.2f, 1.2f, 2.8f}}};
    // Customers walk in a file: whoever else is in the pen now is caged with it.
    int penned = 0;
    for (const Ref<GameObject>& r : manager().totalNPC) {
        const glm::vec3 d = r->transform().position() - at;
        if (r->activeInHierarchy() && std::abs(d.x) < 1.2f && std::abs(d.z) < 1.2f) ++penned;
    }
    for (const auto& w : walls) {
        GameObject& o = engine->createObject("Crate");
        o.layer = 8;
        o.transform().localPosition = at + w[0];
        o.addComponent<BoxCollider>().setSize(w[1]);
    }
    auto* dog = engine->findObjectOfType<CustomerWatchdog>();
    ASSERT_NE(dog, nullptr);
    ASSERT_TRUE(waitUntil(dog->giveUpSeconds + 5, [&] { return !manager().InShop(c); }))
        << "a customer who cannot reach its stop gives up";
    EXPECT_EQ(ai(c).target.get(), manager().pass_Waypoint.get());
    EXPECT_TRUE(ai(c).canPlay) << "on its way out it runs no more stop actions";
    EXPECT_EQ(manager().checkReceptionIndex, int(manager().current_Characters.size()))
        << "its queue place is free again";
    ASSERT_TRUE(waitUntil(dog->stuckSeconds + 5, [&] { return !c->activeInHierarchy(); }))
        << "the watchdog recycles a customer that cannot move at all";
    EXPECT_TRUE(manager().InPool(c));
    player->wait(5);
    EXPECT_EQ(dog->recycled, penned) << "only the caged ones, each once";
}

// Boxes lying where customers walk (by the door, before the shelf): the customers step round
// them, never through them, and never shove one (a walker pushes with unlimited mass).
TEST_F(CustomerTest, BoxesLeftOnTheFloorAreWalkedRoundNeverShoved) {
    seedShop(8);
    seedBoxes();
    openShop();
    player->wait(3);  // the restored boxes land and come to rest
    std::vector<GameObject*> boxes;
    std::vector<glm::vec3> rest;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(engine->find("ItemBox_" + std::to_string(i)));
        ASSERT_NE(boxes.back(), nullptr);
        rest.push_back(boxes.back()->transform().position());
    }
    Ref<GameObject> lastServed;
    int served = 0;
    float closest = 1e9f;  // m between a customer's centre and the nearest box side
    constexpr float kBodyRadius = 0.28f;
#ifdef QM_SANITIZED
    constexpr int kSeconds = 120;  // memory faults show in the first minutes as well
#else
    constexpr int kSeconds = 240;
#endif
    for (int f = 0; f < 60 * kSeconds; ++f) {
        player->frames(1);
        GameObject* cur = manager().current_Customer.get();
        if (cur && cur != lastServed.get() && cur->activeInHierarchy() && ai(cur).ReachDestination()) {
            manager().PassCustomer();
            lastServed = cur;
            ++served;
        }
        for (GameObject* b : boxes)
            for (const Ref<GameObject>& r : manager().totalNPC) {
                if (!r->activeInHierarchy()) continue;
                // The box's own frame: it lies as it landed, maybe turned.
                glm::vec3 d = glm::inverse(b->transform().rotation()) *
                              (r->transform().position() - b->transform().position());
                closest = std::min(closest, std::max(std::abs(d.x) - 0.25f, std::abs(d.z) - 0.17f));
            }
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(boxes[size_t(i)]->transform().position(), rest[size_t(i)]), 0.01f)
            << boxes[size_t(i)]->name << " was moved";
    EXPECT_GT(closest, kBodyRadius * 0.5f) << "a customer walked through a box";
    EXPECT_GE(served, 5 * kSeconds / 240) << "the boxes did not block the way to the till";
}

TEST_F(CustomerTest, HalfAnHourOfCustomersLetGoAtTheTillKeepsTheQueueFlowing) {
    seedShop(8);
    openShop();
    int served = 0;
    Ref<GameObject> lastServed;
    GameObject* counter = engine->find("CounterTrigger");
    ASSERT_NE(counter, nullptr);
    double admittedLate = 0;
    // Stepped at 20 frames a second (physics keeps its own 50 Hz steps): half an hour stays quick
    // under the sanitizers too.
    constexpr float kStep = 1.0f / 20;
    auto run = [&](float seconds) {
        for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) engine->step(kStep);
    };
    // Under the sanitizers a quarter of it (the Release run keeps the whole half hour): they are
    // there for memory faults, and 90,000 physics steps under them take minutes.
#ifdef QM_SANITIZED
    const float kSeconds = 30 * 60 / 4;
#else
    const float kSeconds = 30 * 60;
#endif
    const float kShare = kSeconds / (30 * 60);
    for (float t = 0; t < kSeconds; t += 0.5f) {
        run(0.5f);
        GameObject* cur = manager().current_Customer.get();
        // The cashier lets each one go a few seconds after it reaches the till.
        if (cur && cur != lastServed.get() && cur->activeInHierarchy() && ai(cur).ReachDestination()) {
            run(3);
            t += 3;
            manager().PassCustomer();
            lastServed = cur;
            ++served;
            if (t > kSeconds / 2) ++admittedLate;
        }
        ASSERT_LE(manager().current_Characters.size(), 4u);
        ASSERT_GE(manager().checkReceptionIndex, 0);
        ASSERT_LE(manager().checkReceptionIndex, 4);
    }
    EXPECT_GE(served, 40 * kShare) << "about one customer a half-minute or better";
    EXPECT_GE(admittedLate, 15 * kShare) << "still admitting in the second half";
}

}  // namespace
}  // namespace qm::testing
