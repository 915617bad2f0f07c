// The machine as a player meets it: a second way into the store, refused with a prompt while it
// works, and its production filling an ordered box slot by slot before the box slides out (never a
// box that was not paid for); the delay trigger.
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/checkout/ItemOnTable.h"
#include "game/gameplay/UIManager.h"
#include "game/stock/ItemInBox.h"
#include "game/story/TutorialHandler.h"
#include "game/upkeep/ClothingMachineManager.h"
#include "game/upkeep/DelayTrigger.h"
#include "game/upkeep/CountdownTimer.h"
#include "tests/stock/StoreFixture.h"

namespace {
using namespace qm;
using qm::testing::ScriptedPlayer;
using qm::testing::StoreTest;

class MachineTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        seedCatalogue(100);  // Ember Starter Packs: $15.00 a box of 12
    }
    ClothingMachineManager& machine() { return *ClothingMachineManager::Instance(); }
    // An order paid for in this session, as the store's buy leaves it in the live model.
    void order(int boxes) {
        for (Products_Data& g : *data().products_Data)
            for (Single_Product_Data& r : *g.single_Product_Data)
                if (r.productType == ProductType::CARD_PACK_1) r.numberOfProducts_Bought += boxes;
    }
    int ordered() { return saved(ProductType::CARD_PACK_1).numberOfProducts_Bought; }
    int boxesInScene() {
        int n = 0;
        for (int id = 0; id < 64; ++id) n += engine->find("ItemBox_" + std::to_string(id)) != nullptr;
        return n;
    }
    // Game frames until the machine has made every box it took (a guard of game seconds).
    bool waitUntilMachineIdle(ScriptedPlayer& p, float guardSeconds) {
        for (float t = 0; t < guardSeconds; t += ScriptedPlayer::kFrame) {
            p.frames(1);
            if (!machine().isMachineProcessing) return true;
        }
        return false;
    }
    std::string prompt() { return engine->find("PromptText")->getComponent<ui::Text>()->text; }
    glm::vec3 at(const char* name) { return engine->find(name)->transform().position(); }
};

TEST_F(MachineTest, UsingTheMachineOpensTheStore) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("ClothMachine", 1.3f));
    ASSERT_TRUE(p.isShown("ActionBtn"));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_TRUE(p.isShown("Store_Panel"));
    EXPECT_TRUE(p.isShown("StoreCloseBtn")) << "outside the tutorial the store closes as usual";
}

TEST_F(MachineTest, FillsAnOrderedBoxCopyByCopyThenSlidesItOut) {
    auto& p = play();
    const size_t boxesBefore = data().itemBoxMain->size();
    order(1);
    machine().currentGenerateType = ProductType::CARD_PACK_1;
    machine().GenerateCurrentProductType();  // as its scene event does
    ASSERT_TRUE(machine().isMachineProcessing);
    ItemInBox* box = machine().generatedItemBox.get();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Capacity(), 12) << "the box paid for, whole";
    ASSERT_EQ(data().itemBoxMain->size(), boxesBefore + 1) << "the box has its own save record";
    EXPECT_EQ(data().itemBoxMain->back().products_In_Box_Quantity, 12);
    EXPECT_EQ(ordered(), 0) << "counted off the order in the same save";
    EXPECT_EQ(machine().delay, 0.0f) << "the stagger starts again at 0 for the next run";

    // The copies are the checkout's display of the product, and take no taps on their way.
    GameObject* first = engine->find("MachineCopy_0");
    ASSERT_NE(first, nullptr);
    ItemOnTable* shown = first->getComponent<ItemOnTable>();
    ASSERT_NE(shown, nullptr) << "a copy of the counter's product";
    EXPECT_EQ(shown->item->ProductType, ProductType::CARD_PACK_1);
    for (Collider* c : first->getComponents<Collider>()) EXPECT_FALSE(c->enabled());

    // Copy i starts 0.15 i s after the first and waits that delay again before each of its four
    // legs (0.1 + 0.25 + 0.65 + 0.65 s): it leaves the first path point (after its first leg, which
    // starts there) at 0.1 + 2 x 0.15 i s and lands in slot i at 1.65 + 4 x 0.15 i s.
    std::vector<float> landed(12, -1), left(12, -1);
    std::vector<Ref<GameObject>> copies;
    for (int i = 0; i < 12; ++i) copies.push_back(engine->find("MachineCopy_" + std::to_string(i)));
    const glm::vec3 start = at("ClothMachinePos_1");
    glm::vec3 boxStart = box->transform().position();
    float boxLeftAt = -1, t = 0;
    constexpr float kFrame = 1.0f / 60;
    while (t < 9.0f) {
        p.frames(1);
        t += kFrame;
        for (size_t i = 0; i < 12; ++i) {
            if (landed[i] < 0 && box->totalItemsInBox[i]->activeSelf()) landed[i] = t;
            if (GameObject* c = copies[i].get();
                c && left[i] < 0 && glm::distance(c->transform().position(), start) > 1e-4f)
                left[i] = t;
        }
        if (boxLeftAt < 0 && glm::distance(box->transform().position(), boxStart) > 1e-3f) boxLeftAt = t;
    }
    for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(left[i], 0.1f + 0.3f * float(i), 2 * kFrame) << "copy " << i;
    for (size_t i = 0; i < 12; ++i)
        EXPECT_NEAR(landed[i], 1.65f + 0.6f * float(i), 2 * kFrame) << "slot " << i;
    EXPECT_NEAR(boxLeftAt, landed[11], 2 * kFrame) << "the box moves only after the last copy";
    const glm::vec3 end = at("ClothMachineBoxEnd"), rest = box->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(rest.x, rest.z), glm::vec2(end.x, end.z)), 0.02f) << "slid out";
    EXPECT_LE(rest.y, end.y) << "and from there it is a box like any other, on the floor";
    EXPECT_FALSE(machine().isMachineProcessing);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(engine->find("MachineCopy_" + std::to_string(i)), nullptr) << "copies are gone";
    EXPECT_TRUE(p.isShown("Progress"));
    EXPECT_TRUE(box->HasItems());
}

TEST_F(MachineTest, WhileBusyTheMachineSaysSoAndOpensNothing) {
    auto& p = play();
    order(2);
    machine().GenerateCurrentProductType();
    ItemInBox* box = machine().generatedItemBox.get();
    ASSERT_NE(box, nullptr);
    const size_t records = data().itemBoxMain->size();
    machine().GenerateCurrentProductType();  // a second run mid-way is refused too
    EXPECT_EQ(data().itemBoxMain->size(), records);

    ASSERT_TRUE(p.standBefore("ClothMachine", 1.3f));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_EQ(prompt(), "Wait Processing...");
    EXPECT_FALSE(p.isShown("Store_Panel"));

    ASSERT_TRUE(waitUntilMachineIdle(p, 10));
    ASSERT_TRUE(p.standBefore("ClothMachine", 1.3f));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_TRUE(p.isShown("Store_Panel")) << "done, it opens the store again";
}

// During the tutorial the machine is one of its objects: it does not answer until its turn (the
// closing step switches every object on), and the store it opens always has its close button.
TEST_F(MachineTest, DuringTheTutorialTheMachineWaitsForItsTurnAndItsStoreCloses) {
    auto& p = play(false);
    p.wait(0.1f);
    EXPECT_FALSE(p.standBefore("ClothMachine", 1.3f)) << "nothing to aim at";
    EXPECT_FALSE(p.isShown("Store_Panel"));
    TutorialHandler::Instance()->Stored_Collider();
    ASSERT_TRUE(p.standBefore("ClothMachine", 1.3f));
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_TRUE(p.isShown("Store_Panel"));
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    EXPECT_FALSE(p.isShown("Store_Panel"));
}

// An order placed in the store the machine opened is the machine's to make: its copies travel the
// path, the box comes out at its end point, the order drops by that box and the cash by the price
// once; the countdown does not deliver it again, nor does a restart.
TEST_F(MachineTest, AnOrderThroughTheMachineComesOutOfItOnceAndStaysOneBoxAfterARestart) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("ClothMachine", 1.3f));
    ASSERT_TRUE(p.press("ActionBtn"));
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    EXPECT_EQ(text("StoreCashText"), "$85.00");
    ASSERT_EQ(ordered(), 1);
    ASSERT_TRUE(p.press("StoreCloseBtn"));

    EXPECT_FALSE(CountdownTimer::Instance()->isTimerStarted) << "the machine delivers, not the van";
    EXPECT_FALSE(machine().isMachineProcessing) << "it starts once the panel is gone";
    for (int i = 0; i < 120 && !machine().isMachineProcessing; ++i) p.frames(1);
    ASSERT_TRUE(machine().isMachineProcessing);
    Ref<GameObject> copy = engine->find("MachineCopy_0");
    ASSERT_TRUE(copy);
    p.wait(0.3f);
    EXPECT_GT(glm::distance(copy->transform().position(), at("ClothMachinePos_1")), 0.05f)
        << "the copies travel the machine's path";
    ASSERT_TRUE(waitUntilMachineIdle(p, 12));
    p.wait(1.0f);  // the box slides out and settles

    ASSERT_EQ(save.file->itemBoxMain->size(), 1u);
    const ItemBoxMain rec = save.file->itemBoxMain->front();
    EXPECT_EQ(rec.products_In_Box_Quantity, 12);
    EXPECT_EQ(ordered(), 0);
    GameObject* box = engine->find("ItemBox_" + std::to_string(rec.box_ID));
    ASSERT_NE(box, nullptr);
    const glm::vec3 end = at("ClothMachineBoxEnd"), rest = box->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(rest.x, rest.z), glm::vec2(end.x, end.z)), 0.05f);
    EXPECT_EQ(box->getComponent<ItemInBox>()->Remaining(), 12);
    EXPECT_FLOAT_EQ(save.file->Cash, 85.0f) << "paid once";

    p.wait(CountdownTimer::kMaxSeconds + 1);
    EXPECT_EQ(boxesInScene(), 1) << "no second delivery of the same order";
    machine().GenerateCurrentProductType();  // as a scene event might
    EXPECT_FALSE(machine().isMachineProcessing) << "nothing ordered: no box for free";

    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("RestartBtn"));
    p.wait(1.0f);
    EXPECT_EQ(boxesInScene(), 1);
    EXPECT_EQ(save.file->itemBoxMain->size(), 1u);
    EXPECT_FLOAT_EQ(save.file->Cash, 85.0f);
}

// Stopped half-way through an order of two, the game keeps the box made and delivers the other at
// the next start: two boxes in all, as paid.
TEST_F(MachineTest, ARestartMidOrderLosesNoBoxAndMakesNoExtra) {
    auto& p = play();
    ASSERT_TRUE(p.standBefore("ClothMachine", 1.3f));
    ASSERT_TRUE(p.press("ActionBtn"));
    ASSERT_TRUE(p.press("CardsTabBtn"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Plus"));
    ASSERT_TRUE(p.pressRowButton("CARD_PACK_1", "Buy"));
    ASSERT_TRUE(p.press("StoreCloseBtn"));
    p.wait(1.0f);
    ASSERT_TRUE(machine().isMachineProcessing);
    EXPECT_EQ(ordered(), 1) << "the box being filled is already off the order";

    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("RestartBtn"));
    p.wait(2.0f);
    EXPECT_EQ(ordered(), 0);
    EXPECT_EQ(save.file->itemBoxMain->size(), 2u);
    EXPECT_EQ(boxesInScene(), 2);
    EXPECT_FLOAT_EQ(save.file->Cash, 70.0f);
}

TEST_F(MachineTest, DelayTriggerFiresOnceAfterItsGameSeconds) {
    auto& p = play();
    DelayTrigger& trigger = *engine->find("Managers")->getComponent<DelayTrigger>();
    int fired = 0;
    trigger.OnDelayEvent.addListener([&] { ++fired; });
    trigger.TriggerDelay(0.5f);
    p.wait(0.45f);
    EXPECT_EQ(fired, 0);
    p.wait(0.1f);
    EXPECT_EQ(fired, 1);
    p.wait(1.0f);
    EXPECT_EQ(fired, 1);
}

}  // namespace
