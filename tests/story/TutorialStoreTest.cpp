// The tutorial's store steps when the player closes the store before buying what the hint asks
// for: the player stays free to walk back to the computer, so the first day never ends with a
// frozen player and a closed store; only the close that waits for the delivery holds them still.
#include "engine/character/FirstPersonController.h"
#include "engine/input/InputNames.h"
#include "game/gameplay/GameManager.h"
#include "tests/stock/StockFixture.h"

namespace qm::testing {
namespace {

class TutorialStoreTest : public StockTest {
protected:
    std::string hint() { return text("HUD/TutorialPanel/TutorialText"); }
    GameObject& body() { return *GameManager::Instance()->player; }
    bool frozen() { return body().getComponent<FirstPersonController>()->isTweening; }
};

TEST_F(TutorialStoreTest, TheStoreClosedBeforeItsPurchasesLetsThePlayerWalkBackAndGoOn) {
    seedCatalogue(300);
    auto& p = play(false);
    p.wait(1.0f);
    player->dragAcrossLookPad();
    p.wait(0.6f);
    ASSERT_TRUE(p.useComputer());
    const struct {
        const char* tab;
        const char* product;
        const char* next;
    } steps[] = {
        {"FurnitureTabBtn", "FURNITURE_1", "Open the CARDS tab and buy a box of Ember Starter Packs."},
        {"CardsTabBtn", "CARD_PACK_1", "Close the store and wait for your delivery."}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.product);
        const std::string asked = hint();
        ASSERT_TRUE(p.press("StoreCloseBtn"));
        p.wait(0.5f);
        EXPECT_EQ(hint(), asked) << "the step is not done";
        ASSERT_FALSE(frozen()) << "a frozen player, the store closed: the day cannot go on";
        const glm::vec3 before = body().transform().position();
        p.walk({0, -1});
        p.wait(0.5f);
        p.walk({0, 0});
        EXPECT_GT(glm::distance(body().transform().position(), before), 0.3f) << "the stick moves the player";
        ASSERT_TRUE(p.useComputer());
        ASSERT_TRUE(p.isShown("Store_Panel"));
        ASSERT_TRUE(p.press(s.tab));
        ASSERT_TRUE(p.pressRowButton(s.product, "Plus"));
        ASSERT_TRUE(p.pressRowButton(s.product, "Buy"));
        EXPECT_EQ(hint(), s.next);
    }
    // Closed at its own step, the store holds the player still until the delivery comes.
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_TRUE(frozen());
    for (int s = 0; s < 30 && !engine->find("ItemBox_0"); ++s) p.wait(1);
    EXPECT_NE(engine->find("ItemBox_0"), nullptr) << "no delivery";
    p.wait(1);
    EXPECT_EQ(hint(), "Your box is outside the door. Pick it up and fill a rack of your shelf.");
    EXPECT_FALSE(frozen());
}

// Every card shelf the store sells bought before the step that asks for one (off the route, all at
// once): the row's Buy is locked, so the step is already done and the next one shows.
TEST_F(TutorialStoreTest, AShopHoldingEveryCardShelfSkipsTheStepThatAsksForOne) {
    seedCatalogue(300);
    const int most = saved(ProductType::FURNITURE_1).max_Product_Buy;
    ASSERT_GT(most, 0);
    for (int id = 0; id < most; ++id) seedFurniture(ProductType::FURNITURE_1, id);
    save.defaults = *save.file;
    auto& p = play(false);
    p.wait(1.0f);
    player->dragAcrossLookPad();
    p.wait(0.6f);
    ASSERT_TRUE(p.useComputer());
    p.frames(2);
    EXPECT_EQ(hint(), "Open the CARDS tab and buy a box of Ember Starter Packs.");
}

// The dustbin in hand while the store is open (its count panel shows): the store's tabs and rows
// still take the player's presses, so the shelf step can be done (the panel once took them).
TEST_F(TutorialStoreTest, TheStoreTakesItsPressesWhileTheDustbinIsInHand) {
    seedCatalogue(300);
    auto& p = play(false);
    p.wait(1.0f);
    player->dragAcrossLookPad();
    p.wait(0.6f);
    ASSERT_TRUE(p.standBefore("Dustbin", 1.0f));
    ASSERT_TRUE(p.press("ActionBtn"));
    ASSERT_TRUE(p.isShown("HUD/GarbagePanel"));
    ASSERT_TRUE(p.useComputer());
    ASSERT_TRUE(p.press("FurnitureTabBtn")) << "the tab under the dustbin's count";
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("FURNITURE_1", "Buy"));
    EXPECT_EQ(hint(), "Open the CARDS tab and buy a box of Ember Starter Packs.");
}

}  // namespace
}  // namespace qm::testing
