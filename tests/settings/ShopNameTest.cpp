// The shop-name sign as a player uses it: the close view and its renaming panel, refused while
// carrying, closed by the back button exactly as by using the sign again; the new name on the
// sign, on the fascia over the entrance and in the save; the letters' colour from the picker.
#include <functional>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ShopName.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "tests/gameplay/ShopFixture.h"

namespace {
using namespace qm;
using qm::testing::ShopTest;

// Plays the renaming of the shop through the sign's close view and checks that the sign, the
// fascia, the panel, the camera and the save agree. useSign() walks up and opens the view; from
// there the input field with its Apply button sets the name, and touches on the picker set the
// colour. The accessors look their objects up on every call, so they need a booted shop. Where
// walking up and pressing the button would get in the way, tests call the sign's IAction()
// directly.
class ShopNameTest : public ShopTest {
protected:
    WorldText& sign() { return *engine->find("ShopNameBoard")->getComponent<WorldText>(); }
    WorldText& fascia() { return *engine->find("Shop/ShopFascia/ShopSign")->getComponent<WorldText>(); }
    ShopName& shopName() { return *engine->find("ShopNameBoard")->getComponent<ShopName>(); }
    glm::vec3 eye() { return Camera::main()->transform().position(); }
    // Tells whether the HUD controls accept touches, not whether they are drawn.
    bool controlsShown() { return UIManager::Instance()->controls->blocksRaycasts; }
    // Walks up to the sign and uses it with the action button.
    bool useSign(qm::testing::ScriptedPlayer& p) {
        // Each step runs only if the one before it worked: the player has to stand close before
        // the action button shows, and it is pressed only once shown.
        return p.standBefore("ShopNameBoard", 1.6f) && p.isShown("ActionBtn") && p.press("ActionBtn");
    }
};

TEST_F(ShopNameTest, SignShowsTheSavedNameAndTheCloseViewOpensAndClosesBothWays) {
    save.file->shopName = "Ember & Quill";
    *save.live = *save.file;
    auto& p = play();
    EXPECT_EQ(sign().text, "Ember & Quill");
    EXPECT_EQ(fascia().text, "Ember & Quill") << "over the entrance too";

    ASSERT_TRUE(useSign(p));
    EXPECT_TRUE(p.isShown("ColorAndNamePanel"));
    EXPECT_TRUE(shopName().vc->activeInHierarchy());
    EXPECT_TRUE(GameManager::Instance()->isCamFocused);
    EXPECT_FALSE(controlsShown());
    // Gives the camera time to travel to the close view. The resting point is kept in closeUp
    // because the same distance is measured again after the view has closed.
    p.wait(1.0f);
    const glm::vec3 closeUp = shopName().vc->getComponent<VirtualCamera>()->eyePosition();
    EXPECT_LT(glm::distance(eye(), closeUp), 0.01f) << "the view rests in front of the sign";
    EXPECT_EQ(engine->find("ShopNameInput")->getComponent<ui::InputField>()->text(), "Ember & Quill");

    // The back button closes it like using the sign again; then the sign opens it once more.
    for (int round = 0; round < 2; ++round) {
        // Round 0 closes with the back button and round 1 by using the sign again. The second
        // calls IAction() directly, because useSign() would walk the player up to the sign first.
        if (round == 0)
            ASSERT_TRUE(p.press("ShopNameBackBtn"));
        else
            shopName().IAction();
        EXPECT_FALSE(p.isShown("ColorAndNamePanel"));
        EXPECT_FALSE(shopName().vc->activeInHierarchy());
        EXPECT_FALSE(GameManager::Instance()->isCamFocused);
        EXPECT_TRUE(controlsShown());
        // The back button has to clear this flag as well, since round 0 goes on to use the sign
        // again and expects it to open, not to close.
        EXPECT_FALSE(shopName().toggle);
        p.wait(1.0f);
        EXPECT_GT(glm::distance(eye(), closeUp), 0.5f) << "back in the player's own view";
        // Only the first round reopens the view, so round 1 starts with it open and the test ends
        // with it closed.
        if (round == 0) {
            ASSERT_TRUE(useSign(p));
            ASSERT_TRUE(p.isShown("ColorAndNamePanel"));
        }
    }
}

TEST_F(ShopNameTest, UsingTheSignWhileCarryingDoesNothing) {
    auto& p = playWithBoxes();
    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    // Makes sure that a box is really in hand; otherwise the checks below would not be about
    // carrying at all.
    ASSERT_TRUE(GameManager::Instance()->player->getComponent<PhysicsPickup>()->isPicked);
    // Called directly, so the refusal is tested in the sign itself and does not depend on the
    // action button being offered.
    shopName().IAction();
    p.frames(2);
    EXPECT_FALSE(p.isShown("ColorAndNamePanel"));
    EXPECT_FALSE(shopName().toggle);
    EXPECT_FALSE(GameManager::Instance()->isCamFocused);
    EXPECT_TRUE(controlsShown());
}

struct RenameCase {
    const char* typed;
};
class Rename : public ShopNameTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Rename, ApplyPutsTheTypedNameOnTheSignAndInTheSave) {
    auto& p = play();
    ASSERT_TRUE(useSign(p));
    auto& field = *engine->find("ShopNameInput")->getComponent<ui::InputField>();
    field.setText(GetParam().typed);
    ASSERT_TRUE(p.press("ShopNameApplyBtn"));
    EXPECT_EQ(sign().text, GetParam().typed);
    EXPECT_EQ(fascia().text, GetParam().typed);
    // The saved name is optional and must not be dereferenced without a value, so the test stops
    // here if none was stored.
    ASSERT_TRUE(save.file->shopName.has_value());
    EXPECT_EQ(*save.file->shopName, GetParam().typed);
}

// However long the name, the letters stay on their boards: drawn smaller, never past the edge.
TEST_F(ShopNameTest, ALongNameIsLetteredSmallerToFitBothBoards) {
    auto& p = play();
    ASSERT_TRUE(useSign(p));
    engine->find("ShopNameInput")
        ->getComponent<ui::InputField>()
        ->setText("The Grand Emporium of Rare and Wonderful Cards");
    ASSERT_TRUE(p.press("ShopNameApplyBtn"));
    auto boardWidth = [&](const char* board) {
        const Mesh& m = *engine->find(board)->getComponent<MeshRenderer>()->mesh;
        return m.boundsMax().x - m.boundsMin().x;
    };
    // The layout's extent is measured at size 1, so it is multiplied by the size actually drawn:
    // an extent of 20 at size 0.1 is 2 wide.
    auto letteredWidth = [](const WorldText& t) {
        return (t.layout().max.x - t.layout().min.x) * t.drawnSize();
    };
    // Pairs each text with the object whose mesh it is lettered on. The sign's mesh is on a child
    // called Board, while the fascia's is on the parent of its text.
    for (auto [text, board] :
         {std::pair{&sign(), "Shop/ShopNameBoard/Board"}, std::pair{&fascia(), "Shop/ShopFascia"}}) {
        SCOPED_TRACE(board);
        EXPECT_EQ(text->text, "The Grand Emporium of Rare and Wonderful Cards");
        EXPECT_LT(letteredWidth(*text), boardWidth(board));
        // Shows that the fit comes from a smaller drawn size while the text stays whole, as
        // checked above.
        EXPECT_LT(text->drawnSize(), text->fontSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, Rename, ::testing::Values(RenameCase{"Dragon Den"}, RenameCase{""}));

TEST_F(ShopNameTest, PickerColoursTheLettersWhereThePlayerTouchesIt) {
    auto& p = play();
    ASSERT_TRUE(useSign(p));
    ui::UiSystem& ui = engine->service<ui::UiSystem>();
    // Screen coordinates of the open picker. The touches below stay a pixel or two inside its
    // edges so that they count as hits.
    ui::RectF r = ui::Element::of(*engine->find("ColorPicker")).screenRect();
    ui.pointerDown({r.x + 2, r.y + 2});  // top left: bright red
    EXPECT_NEAR(sign().color.r, 1.0f, 0.05f);
    EXPECT_NEAR(sign().color.g, 0.0f, 0.05f);
    // The hue runs across the width, so the middle is half way round the colour circle from red:
    // red falls to 0 while green and blue are full.
    ui.pointerMove({r.x + r.width * 0.5f, r.y + 2});  // drag to the middle: cyan
    ui.pointerUp({r.x + r.width * 0.5f, r.y + 2});
    EXPECT_NEAR(sign().color.r, 0.0f, 0.05f);
    EXPECT_NEAR(sign().color.b, 1.0f, 0.05f);
    // Back at the left edge the hue is red again, so the red channel equals the brightness, and
    // the lowest row gives the picker's minimum instead of full black.
    ui.pointerDown({r.x + 2, r.y + r.height - 1});  // bottom: dark
    ui.pointerUp({r.x + 2, r.y + r.height - 1});
    EXPECT_NEAR(sign().color.r, ui::ColorPicker::kMinValue, 0.02f);
    EXPECT_EQ(engine->find("ColorPreview")->getComponent<ui::Image>()->color, sign().color);
    EXPECT_EQ(fascia().color, sign().color);
}

// The aim mark goes in every close view (the shop-name sign, the computer's store, the counter)
// and comes back when the view closes.
TEST_F(ShopNameTest, TheCrosshairIsHiddenInEveryCloseView) {
    auto& p = play();
    // Hiding can be done by disabling the image or by deactivating the object or a parent, and
    // either counts. A missing crosshair reads as hidden, which the check before each view would
    // catch.
    auto crosshairShown = [&] {
        GameObject* o = engine->find("HUD/Crosshair");
        ui::Image* img = o ? o->getComponent<ui::Image>() : nullptr;
        return img && img->enabled() && o->activeInHierarchy();
    };
    struct View {
        const char* name;
        std::function<bool()> open, close;
    };
    // The views run one after another in the same shop, so each must close fully before the next
    // can be reached.
    const View views[] = {
        {"shop-name sign", [&] { return useSign(p); }, [&] { return p.press("ShopNameBackBtn"); }},
        {"computer", [&] { return p.useComputer(); }, [&] { return p.press("StoreCloseBtn"); }},
        {"counter", [&] { return p.openCounterView(); }, [&] { return p.closeCounterView(); }},
    };
    for (const View& v : views) {
        // A frame passes before every reading, so the crosshair has had an update since the last
        // open or close.
        p.frames(1);
        EXPECT_TRUE(crosshairShown()) << "before the " << v.name;
        ASSERT_TRUE(v.open()) << v.name;
        p.frames(1);
        EXPECT_FALSE(crosshairShown()) << "in the " << v.name << "'s view";
        ASSERT_TRUE(v.close()) << v.name;
        p.frames(1);
        EXPECT_TRUE(crosshairShown()) << "after the " << v.name;
    }
}

}  // namespace
