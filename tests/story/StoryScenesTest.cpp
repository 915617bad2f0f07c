// The opening story's conversations in the shop itself, as a story step plays them: the purchase
// conversation on the pavement (the player's double in the player's place, the focus camera on
// screen, the shop bought at its end) and the opening dialogue cutting between the speakers.
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/data/PrefKeys.h"
#include "game/story/DialogueManager.h"
#include "game/story/ShopUnlock.h"
#include "tests/stock/StoreFixture.h"

namespace qm::testing {
namespace {

class StoryScenesTest : public StoreTest {
protected:
    // The player's camera carries the brain; it stays the brain while the player object is away.
    VirtualCamera* live() {
        if (!brain) brain = engine->find("MainCamera")->getComponent<CameraBrain>();
        return brain->activeVirtualCamera();
    }
    Ref<CameraBrain> brain;
    std::string liveName() { return live() ? live()->gameObject().name : ""; }
};

TEST_F(StoryScenesTest, ThePurchaseConversationBuysTheShopAndGivesThePlayerBack) {
    auto& p = play(false);
    live();
    ShopUnlock& shop = *engine->find("ShopUnlock")->getComponent<ShopUnlock>();
    shop.character_1->setActive(true);  // the story step brings the seller out
    shop.StartDialogue();
    p.wait(0.5f);
    EXPECT_FALSE(GameManager::Instance()->player->activeSelf()) << "the double stands in the player's place";
    EXPECT_TRUE(p.isShown("PlayerDouble"));
    EXPECT_EQ(Camera::main(), engine->find("ShopFocusCam")->getComponent<Camera>())
        << "the view is the focus camera's";
    EXPECT_EQ(text("StoryCanvas/ShopDialoguePanel/ShopDialoguePanelPerson"), "Oskar");
    EXPECT_EQ(text("StoryCanvas/ShopDialoguePanel/ShopDialoguePanelLine"),
              "The shop is yours if you want it. Two rooms and a good window.");
    EXPECT_EQ(text("ShopDialoguePanelNextBtnText"), "CONTINUE");
    ASSERT_TRUE(p.press("ShopDialoguePanelNextBtn"));
    EXPECT_EQ(text("StoryCanvas/ShopDialoguePanel/ShopDialoguePanelPerson"), "Mira");
    ASSERT_TRUE(p.press("ShopDialoguePanelNextBtn"));
    EXPECT_EQ(Prefs::getInt(PrefKeys::BuyShop), 0);
    ASSERT_TRUE(p.press("ShopDialoguePanelNextBtn"));
    EXPECT_EQ(Prefs::getInt(PrefKeys::BuyShop), 1);
    p.wait(0.5f);
    EXPECT_TRUE(GameManager::Instance()->player->activeSelf());
    EXPECT_FALSE(shop.character_1->activeSelf());
    EXPECT_FALSE(shop.character_2->activeSelf());
    EXPECT_FALSE(p.isShown("StoryCanvas/ShopDialoguePanel"));
    EXPECT_EQ(Camera::main(), brain->gameObject().getComponent<Camera>()) << "the player's own view again";
    EXPECT_EQ(liveName(), "PlayerVirtualCamera");
}

TEST_F(StoryScenesTest, TheOpeningDialogueCutsToEachSpeakerAndEndsAfterItsLastLine) {
    auto& p = play(true);
    DialogueManager* dm = DialogueManager::Instance();
    int completed = 0;
    engine->find("Dialogue")->getComponent<Dialogue>()->dialogueCompletedEvent.addListener([&] {
        ++completed;
    });
    ASSERT_TRUE(dm->StartConversation("opening"));
    EXPECT_FALSE(dm->StartConversation("no such talk"));
    const char* speakers[] = {"Mira", "Oskar", "Mira", "Oskar"};
    for (const char* who : speakers) {
        SCOPED_TRACE(who);
        p.wait(3.0f);  // the line is revealed
        EXPECT_EQ(text("StoryCanvas/DialoguePanel/DialoguePanelPerson"), who);
        EXPECT_TRUE(p.isShown("Seller") && p.isShown("PlayerDouble"));
        EXPECT_EQ(liveName(), std::string("Dialogue") + who + "Cam");
        ASSERT_TRUE(p.press("DialoguePanelNextBtn"));
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(p.isShown("StoryCanvas/DialoguePanel"));
    EXPECT_FALSE(p.isShown("Seller")) << "the speakers leave the pavement";
    p.wait(1.0f);
    EXPECT_EQ(liveName(), "PlayerVirtualCamera");
}

}  // namespace
}  // namespace qm::testing
