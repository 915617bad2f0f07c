// Card play tables in the headless shop: served customers handed seats, walking there, playing a
// round with turns and table cards, the result, and leaving; the card-play switch.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/HumanoidRenderer.h"
#include "game/ads/Adds.h"
#include "game/cards/Table.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/stock/ProductManager.h"
#include "tests/customers/CustomerFixture.h"

namespace qm::testing {
namespace {

class TableTest : public CustomerTest {
protected:
    // Call before boot(): `tables` card tables placed at their spots, the shop open, no products
    // (so no passer-by is let in: only the customers a test sends are inside).
    void seedTables(int tables) {
        seedShop(0, true);
        GameData& f = *save.file;
        for (int i = 0; i < tables; ++i) {
            Shelf_Data t;
            t.ID = 1 + i;
            t.furnitureType = ProductType::CARD_TABLE_1;
            f.shelf_Data->push_back(t);
        }
        for (Products_Data& g : *f.products_Data)
            for (Single_Product_Data& r : *g.single_Product_Data)
                if (r.productType == ProductType::CARD_TABLE_1)
                    r.numberOfProducts_Bought = r.placed_Objects = tables;
        save.defaults = f;
        *save.live = f;
    }
    // Boots the open shop with the ad settings' card-play switch.
    ScriptedPlayer& boot(Adds::Status gambling) {
        Prefs::setInt(PrefKeys::TutorialDone, 1);
        engine = std::make_unique<Engine>();
        engine->addStartupHook([gambling](Engine& e) {
            e.persistentScene().createObject("AdSettings").addComponent<Adds>().GamblingStatus = gambling;
        });
        registerGameplayScene(*engine);
        engine->boot(kGameplaySceneName);
        player = std::make_unique<ScriptedPlayer>(*engine);
        player->frames(2);
        player->wait(1.5f);  // the customers' first start
        return *player;
    }
    Table& table(int i) { return *ProductManager::Instance()->tables.at(size_t(i)); }
    // A customer just paid and dismissed at the counter, standing in queue slot `i` mod 4, as the
    // checkout leaves it.
    AiControllerWaypoints& served(int i) {
        GameObject* c = manager().totalNPC.at(size_t(i)).get();
        if (!c->activeSelf()) {
            c->setActive(true);  // as the spawner lets one out; its first decision comes 1 s later
            player->wait(AiControllerWaypoints::kFirstStartDelay + 0.1f);
        }
        GameObject* slot = manager().reception_Waypoint.at(size_t(i % 4)).get();
        ai(c).Agent()->warp(slot->transform().position());
        check(c).is_In_Shop = true;
        check(c).Is_Passed = false;
        check(c).waypoint_Sequence.clear();
        ai(c).canPlay = true;
        ai(c).SetTarget(slot);
        player->frames(2);
        return ai(c);
    }
    bool seated(const Table& t, const AiControllerWaypoints& a) {
        for (const Ref<AiControllerWaypoints>& p : t.players)
            if (p.get() == &a) return true;
        return false;
    }
    static std::string state(AiControllerWaypoints& a) { return a.anim->currentState().name; }
    bool t0Stool() { return table(0).gamblingObjects.at(0)->activeSelf(); }
    int shownCards(Table& t) {
        int n = 0;
        for (const Ref<GameObject>& c : t.tableCards) n += c && c->activeInHierarchy();
        return n;
    }
};

TEST_F(TableTest, TwoServedCustomersPlayARoundAndLeave) {
    seedTables(1);
    boot(Adds::Status::Yes);
    ASSERT_EQ(ProductManager::Instance()->tables.size(), 1u);
    Table& t = table(0);
    EXPECT_TRUE(t0Stool()) << "card play on: the stools are out";

    AiControllerWaypoints& first = served(0);
    ASSERT_TRUE(Table::SendToFreeSeat(first));
    EXPECT_EQ(first.tableID, 0);
    EXPECT_EQ(first.triggerID, 0);
    EXPECT_EQ(first.target.get(), t.tableTrigger[0]->tableSitPos.get());
    ASSERT_TRUE(waitUntil(40, [&] { return seated(t, first); })) << "the first customer never sat down";
    EXPECT_TRUE(first.anim->getBool("Sit"));
    EXPECT_FALSE(t.isPlaying()) << "one player waits for the second";
    EXPECT_FALSE(t.tableTrigger[0]->isFree);

    AiControllerWaypoints& second = served(1);
    ASSERT_TRUE(Table::SendToFreeSeat(second));
    EXPECT_EQ(second.triggerID, 1);
    EXPECT_FALSE(Table::SendToFreeSeat(served(2))) << "both seats of the only table are handed out";
    ASSERT_TRUE(waitUntil(40, [&] { return t.isPlaying(); })) << "the game starts when the second sits down";
    ASSERT_EQ(t.players.size(), 2u);
    EXPECT_EQ(t.players[0].get(), &first);
    EXPECT_TRUE(first.anim->getBool("CardHoldIdle") && second.anim->getBool("CardHoldIdle"));

    // Turns alternate, each laying one card, until the four table cards are down.
    player->wait(Table::kGameSeconds - 0.5f);
    EXPECT_EQ(shownCards(t), 4) << "more than four turns in 20 s lay all four cards and no more";
    for (const Ref<GameObject>& c : t.tableCards)
        EXPECT_NEAR(c->transform().localScale.x, Table::kCardScale, 1e-4f);
    player->wait(1);
    EXPECT_EQ(state(first), "Win");
    EXPECT_EQ(state(second), "Loose");

    player->wait(Table::kResultSeconds);
    GameObject* pass = manager().pass_Waypoint.get();
    for (AiControllerWaypoints* p : {&first, &second}) {
        EXPECT_TRUE(p->isPlayed);
        EXPECT_EQ(p->target.get(), pass) << "after the game both walk out";
        EXPECT_FALSE(p->anim->getBool("Sit"));
    }
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(t.triggerCounter, 0);
    EXPECT_TRUE(t.players.empty());
    EXPECT_EQ(shownCards(t), 0);
    EXPECT_TRUE(t.tableTrigger[0]->isFree && t.tableTrigger[1]->isFree);

    // Out through the exit and back into the pool (recycling clears the played flag).
    EXPECT_TRUE(waitUntil(90, [&] { return !first.isPlayed && !second.isPlayed; }))
        << "the players were never recycled at the exit";
    // The emptied table takes the next two customers.
    AiControllerWaypoints& next = served(3);
    ASSERT_TRUE(Table::SendToFreeSeat(next));
    EXPECT_EQ(next.triggerID, 0);
}

// At the table the players sit on the stools, hips on the cushion, their cards held in both hands.
TEST_F(TableTest, PlayersSitOnTheStoolsWithTheirCardsInBothHands) {
    seedTables(1);
    boot(Adds::Status::Yes);
    Table& t = table(0);
    AiControllerWaypoints& first = served(0);
    ASSERT_TRUE(Table::SendToFreeSeat(first));
    AiControllerWaypoints& second = served(1);
    ASSERT_TRUE(Table::SendToFreeSeat(second));
    ASSERT_TRUE(waitUntil(60, [&] { return t.isPlaying(); }));
    player->wait(1);  // sat down and took up the cards
    for (int seat = 0; seat < 2; ++seat) {
        AiControllerWaypoints& p = seat == 0 ? first : second;
        const auto* body = p.gameObject().getComponent<HumanoidRenderer>();
        std::vector<HumanoidRenderer::Part> parts;
        body->buildParts(parts);
        const HumanoidRenderer::Part& pelvis = parts.front();
        const glm::vec3 bottom = glm::vec3(pelvis.model * glm::vec4(0, pelvis.mesh->boundsMin().y, 0, 1));
        const glm::vec3 stool = t.gamblingObjects.at(size_t(2 * seat))->transform().position();
        EXPECT_NEAR(bottom.y, HumanoidSkeleton::kSeatHeight, 0.02f) << "seat " << seat << ": hips off the cushion";
        EXPECT_LT(glm::length(glm::vec2(bottom.x - stool.x, bottom.z - stool.z)), 0.1f)
            << "seat " << seat << ": not over the stool";
        GameObject* cards = check(&p.gameObject()).playingCards.get();
        ASSERT_TRUE(cards && cards->activeInHierarchy());
        const glm::quat turn = p.transform().rotation();
        EXPECT_LT(glm::distance(body->handPosition(false), cards->transform().position() - turn * glm::vec3(-0.06f, 0.03f, 0.03f)),
                  0.01f);
        EXPECT_LT(glm::distance(body->handPosition(true), cards->transform().position() + turn * glm::vec3(-0.065f, -0.03f, -0.01f)),
                  0.03f)
            << "seat " << seat << ": the left hand is not on the cards";
    }
}

TEST_F(TableTest, SeatsAreHandedOutTableByTableSeatZeroFirst) {
    seedTables(2);
    boot(Adds::Status::Yes);
    ASSERT_EQ(ProductManager::Instance()->tables.size(), 2u);
    const std::pair<int, int> expected[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        AiControllerWaypoints& c = served(i);
        ASSERT_TRUE(Table::SendToFreeSeat(c)) << "customer " << i;
        EXPECT_EQ(std::make_pair(c.tableID, c.triggerID), expected[i]) << "customer " << i;
    }
    EXPECT_TRUE(table(0).Check_Table_Is_Full() && table(1).Check_Table_Is_Full());
    EXPECT_FALSE(Table::SendToFreeSeat(served(4))) << "every seat handed out: the customer leaves";
}

TEST_F(TableTest, ACustomerAtASeatThatIsNotItsOwnIsIgnored) {
    seedTables(1);
    boot(Adds::Status::Yes);
    Table& t = table(0);
    // Seat 0 is handed to customer 0; customer 1, never handed a seat, walks to it first.
    AiControllerWaypoints& owner = served(0);
    ASSERT_TRUE(Table::SendToFreeSeat(owner));
    owner.SetTarget(manager().pass_Waypoint.get());
    AiControllerWaypoints& stranger = served(1);
    stranger.SetTarget(t.tableTrigger[0]->tableSitPos.get());
    ASSERT_TRUE(waitUntil(40, [&] { return stranger.ReachDestination(); }));
    player->wait(0.5f);
    EXPECT_TRUE(t.players.empty());
    EXPECT_TRUE(t.tableTrigger[0]->isFree);
    EXPECT_FALSE(stranger.anim->getBool("Sit"));
}

TEST_F(TableTest, ALoneCustomerPlaysAloneWhenNoPartnerComes) {
    seedTables(1);
    boot(Adds::Status::Yes);
    Table& t = table(0);
    AiControllerWaypoints& alone = served(0);
    ASSERT_TRUE(Table::SendToFreeSeat(alone));
    ASSERT_TRUE(waitUntil(40, [&] { return seated(t, alone); }));
    // The shop closes: nobody else is served, so seat 1 stays empty.
    player->wait(Table::kPartnerWaitSeconds - 1);
    EXPECT_FALSE(t.isPlaying());
    player->wait(1.5f);
    EXPECT_TRUE(t.isPlaying()) << "the wait for a partner has an end";
    EXPECT_FALSE(Table::SendToFreeSeat(served(1))) << "no seat is handed out during that round";
    player->wait(Table::kGameSeconds + Table::kResultSeconds);
    EXPECT_EQ(state(alone) == "Win" || alone.target.get() == manager().pass_Waypoint.get(), true);
    EXPECT_TRUE(alone.isPlayed);
    EXPECT_EQ(alone.target.get(), manager().pass_Waypoint.get());
    EXPECT_EQ(t.triggerCounter, 0);
}

TEST_F(TableTest, WithCardPlaySwitchedOffNobodySits) {
    seedTables(1);
    boot(Adds::Status::No);
    EXPECT_FALSE(GameManager::Instance()->canShowGambling);
    EXPECT_FALSE(t0Stool()) << "the card play objects are hidden";
    AiControllerWaypoints& c = served(0);
    EXPECT_FALSE(Table::SendToFreeSeat(c));
    EXPECT_EQ(c.tableID, -1);
    EXPECT_EQ(table(0).triggerCounter, 0);
}

}  // namespace
}  // namespace qm::testing
