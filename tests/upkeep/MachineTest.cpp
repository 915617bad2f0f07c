// The machine as a player meets it: a second way into the store, refused with a prompt while it
// works, and its production filling a box slot by slot before the box slides out; the delay
// trigger.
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
#include "tests/gameplay/ShopFixture.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

class MachineTest : public ShopTest {
protected:
    ClothingMachineManager& machine() { return *ClothingMachineManager::Instance(); }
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

TEST_F(MachineTest, FillsASixSlotBoxCopyByCopyThenSlidesItOut) {
    auto& p = play();
    const size_t boxesBefore = data().itemBoxMain->size();
    machine().currentGenerateType = ProductType::CARD_PACK_1;
    machine().GenerateCurrentProductType();  // as its scene event does
    ASSERT_TRUE(machine().isMachineProcessing);
    ItemInBox* box = machine().generatedItemBox.get();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Capacity(), 6);
    ASSERT_EQ(data().itemBoxMain->size(), boxesBefore + 1) << "the box has its own save record";
    EXPECT_EQ(data().itemBoxMain->back().products_In_Box_Quantity, 6);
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
    std::vector<float> landed(6, -1), left(6, -1);
    std::vector<Ref<GameObject>> copies;
    for (int i = 0; i < 6; ++i) copies.push_back(engine->find("MachineCopy_" + std::to_string(i)));
    const glm::vec3 start = at("ClothMachinePos_1");
    glm::vec3 boxStart = box->transform().position();
    float boxLeftAt = -1, t = 0;
    constexpr float kFrame = 1.0f / 60;
    while (t < 5.2f) {
        p.frames(1);
        t += kFrame;
        for (size_t i = 0; i < 6; ++i) {
            if (landed[i] < 0 && box->totalItemsInBox[i]->activeSelf()) landed[i] = t;
            if (GameObject* c = copies[i].get();
                c && left[i] < 0 && glm::distance(c->transform().position(), start) > 1e-4f)
                left[i] = t;
        }
        if (boxLeftAt < 0 && glm::distance(box->transform().position(), boxStart) > 1e-3f) boxLeftAt = t;
    }
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(left[i], 0.1f + 0.3f * float(i), 2 * kFrame) << "copy " << i;
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(landed[i], 1.65f + 0.6f * float(i), 2 * kFrame) << "slot " << i;
    EXPECT_NEAR(boxLeftAt, landed[5], 2 * kFrame) << "the box moves only after the sixth copy";
    const glm::vec3 end = at("ClothMachineBoxEnd"), rest = box->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(rest.x, rest.z), glm::vec2(end.x, end.z)), 0.02f) << "slid out";
    EXPECT_LE(rest.y, end.y) << "and from there it is a box like any other, on the floor";
    EXPECT_FALSE(machine().isMachineProcessing);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(engine->find("MachineCopy_" + std::to_string(i)), nullptr) << "copies are gone";
    EXPECT_TRUE(p.isShown("Progress"));
    EXPECT_TRUE(box->HasItems());
}

TEST_F(MachineTest, WhileBusyTheMachineSaysSoAndOpensNothing) {
    auto& p = play();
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

    p.wait(5.0f);
    ASSERT_FALSE(machine().isMachineProcessing);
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
