// Shop upkeep in the headless shop, played through the aim and the action button: the open/closed
// sign, the electric box, the light switch, garbage with the dustbin, and the bins.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/nav/Navigation.h"
#include "engine/render/WorldText.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MusicManager.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/TutorialSteps.h"
#include "game/scenes/UpkeepBuilder.h"
#include "game/stock/ItemInBox.h"
#include "game/story/TutorialHandler.h"
#include "game/upkeep/ElectricBox.h"
#include "game/upkeep/ElectricSwitch.h"
#include "game/upkeep/Garbage.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/OpenSign.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {
namespace {

class UpkeepTest : public ShopTest {
protected:
    // Aims at the object from `distance` metres and presses the action button.
    bool use(const std::string& name, float distance = 1.2f) {
        return player->standBefore(name, distance) && player->isShown("ActionBtn") &&
               player->press("ActionBtn");
    }
    std::string worldText(const std::string& name) {
        GameObject* o = engine->find(name);
        WorldText* t = o ? o->getComponent<WorldText>() : nullptr;
        return t ? t->text : "<no " + name + ">";
    }
    // Local yaw in degrees, -180..180.
    float yaw(const std::string& name) {
        return std::remainder(engine->find(name)->transform().localEulerAngles().y, 360.0f);
    }
    // Click sounds on the interface source from now on.
    std::vector<std::string>& listenForClicks() {
        engine->service<AudioSystem>().played.addListener([this](const AudioClip& c, const AudioSource& src) {
            if (&src == MusicManager::Instance()->musicAudioSource.get()) clicks.push_back(c.name());
        });
        return clicks;
    }
    PhysicsPickup& aim() { return *GameManager::Instance()->player->getComponent<PhysicsPickup>(); }
    std::vector<std::string> clicks;
};

// The sign shows the saved state at start; each use flips it, shows it on both faces and saves.
TEST_F(UpkeepTest, TheDoorSignShowsAndTogglesTheSavedOpenState) {
    for (bool savedOpen : {true, false}) {
        SCOPED_TRACE(savedOpen ? "saved open" : "saved closed");
        save.file->shop_Status = savedOpen;
        *save.live = *save.file;
        play();
        player->wait(0.4f);
        const std::string shown = savedOpen ? "Open" : "Closed";
        EXPECT_EQ(worldText("DoorSign/SignBoard/SignTextInside"), shown);
        EXPECT_EQ(worldText("DoorSign/SignBoard/SignTextOutside"), shown);
        EXPECT_NEAR(std::abs(yaw("DoorSign/SignBoard")), savedOpen ? 0 : 180, 0.5f);
        EXPECT_EQ(aim().shop_Status, savedOpen) << "the aim controller gets a copy";

        const int saves = save.saves;
        ASSERT_TRUE(use("DoorSign"));
        player->wait(0.3f);
        EXPECT_EQ(save.file->shop_Status, !savedOpen) << "the new state is in the save at once";
        EXPECT_EQ(save.saves, saves + 1);
        EXPECT_EQ(worldText("DoorSign/SignBoard/SignTextInside"), savedOpen ? "Closed" : "Open");
        EXPECT_NEAR(std::abs(yaw("DoorSign/SignBoard")), savedOpen ? 180 : 0, 0.5f) << "turned in 0.25 s";
        TearDown();
        SetUp();
    }
}

// The lit sign in the window tells the street what the door sign says: a glowing "Open" while the
// shop is open, a dark "Closed" while it is shut, also when the state changes some other way (a
// save swapped in).
TEST_F(UpkeepTest, TheWindowSignGlowsOnlyWhileTheShopIsOpen) {
    save.file->shop_Status = false;
    *save.live = *save.file;
    play();
    OpenSign& sign = *engine->find("OpenSign")->getComponent<OpenSign>();
    auto shows = [&](const char* word, bool glowing) {
        EXPECT_EQ(worldText("Shop/OpenSign/OpenSignOutside"), word);
        EXPECT_EQ(worldText("Shop/OpenSign/OpenSignInside"), word);
        EXPECT_EQ(engine->find("Shop/OpenSign/OpenSignOutside")->getComponent<WorldText>()->color,
                  glowing ? OpenSign::kLitColour : OpenSign::kDarkColour);
        EXPECT_EQ(sign.tube->emission, glowing ? OpenSign::kGlow : glm::vec3(0));
    };
    shows("Closed", false);
    ASSERT_TRUE(use("DoorSign"));
    player->frames(1);
    shows("Open", true);
    ASSERT_TRUE(use("DoorSign"));
    player->frames(1);
    shows("Closed", false);

    GameData opened = data();
    opened.shop_Status = true;
    *save.live = opened;
    player->frames(1);
    shows("Open", true);
}

// The sign moves the tutorial on only at the step that asks for the shop to open: used at
// another step it only turns (and stays usable); opening the shop at its step moves on once and
// switches the sign off until the tutorial wants it again.
TEST_F(UpkeepTest, UsingTheSignDuringTheTutorialMovesOnlyItsOwnStep) {
    play(false);
    player->wait(0.1f);
    EXPECT_FALSE(use("DoorSign")) << "the sign waits for its step";
    // The rack filled and the price tag opened switch on the next objects: the tags, the sign.
    TutorialSteps::Current()->Activate_Objects_Collider();
    TutorialSteps::Current()->Activate_Objects_Collider();
    TutorialHandler& t = *TutorialHandler::Instance();
    const int before = t.CurrentStep();
    ASSERT_TRUE(use("DoorSign"));
    ASSERT_TRUE(use("DoorSign"));
    EXPECT_EQ(t.CurrentStep(), before) << "not the sign's step";
    EXPECT_FALSE(data().shop_Status);

    while (t.CurrentStep() >= 0 && t.tutorial_Data[size_t(t.CurrentStep())].until != "shopOpened")
        t.ShowTutorial();
    const int door = t.CurrentStep();
    ASSERT_TRUE(use("DoorSign"));
    player->wait(0.3f);
    EXPECT_TRUE(data().shop_Status);
    EXPECT_EQ(t.CurrentStep(), door + 1);
    EXPECT_FALSE(player->standBefore("DoorSign", 1.2f) && player->isShown("ActionBtn"))
        << "its collider is off until the tutorial switches it on again";
}

// The power box and the light switch answer at any time of the tutorial; they move it on only
// at a step that asks for them (the shipped steps do not).
TEST_F(UpkeepTest, ThePowerBoxAndLightSwitchFinishOnlyAStepThatAsksForThem) {
    play(false);
    player->wait(0.1f);
    TutorialHandler& t = *TutorialHandler::Instance();
    const int step = t.CurrentStep();
    ASSERT_TRUE(use("LightSwitch"));
    ASSERT_TRUE(use("ElectricBoxCase/ElectricBox"));
    EXPECT_EQ(t.CurrentStep(), step) << "the look step asks for neither";
    for (const auto& [object, until] :
         {std::pair{"LightSwitch", "lightSwitch"}, std::pair{"ElectricBoxCase/ElectricBox", "powerBox"}}) {
        t.tutorial_Data[size_t(t.CurrentStep())].until = until;
        const int before = t.CurrentStep();
        ASSERT_TRUE(use(object)) << object;
        EXPECT_EQ(t.CurrentStep(), before + 1) << object;
    }
}

TEST_F(UpkeepTest, TheElectricBoxSwingsWithAClickButNotWhileCarrying) {
    playWithBoxes();
    auto& heard = listenForClicks();
    ElectricBox& box = *engine->find("ElectricBoxCase/ElectricBox")->getComponent<ElectricBox>();
    ASSERT_TRUE(use("ElectricBoxCase/ElectricBox"));
    player->wait(0.3f);
    EXPECT_TRUE(box.toggle);
    EXPECT_NEAR(yaw("ElectricBoxCase/ElectricBox"), box.open.y, 0.5f);
    EXPECT_EQ(heard, std::vector<std::string>{"btnClick_SFX"});
    ASSERT_TRUE(use("ElectricBoxCase/ElectricBox"));
    player->wait(0.3f);
    EXPECT_FALSE(box.toggle);
    EXPECT_NEAR(yaw("ElectricBoxCase/ElectricBox"), box.close.y, 0.5f);

    // Carrying a box: a tap on the electric box does nothing and plays nothing.
    ASSERT_TRUE(player->standBefore("ItemBox_0", 1.2f));
    ASSERT_TRUE(player->press("PickDropBtn"));
    ASSERT_TRUE(aim().isPicked);
    heard.clear();
    box.IAction();
    player->wait(0.3f);
    EXPECT_FALSE(box.toggle);
    EXPECT_TRUE(heard.empty());
}

TEST_F(UpkeepTest, TheLightSwitchShowsThenHidesTheShopLights) {
    play();
    GameObject* lights = engine->find("LightSwitch")->getComponent<ElectricSwitch>()->factoryLight.get();
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->activeSelf()) << "off until switched on";
    ASSERT_TRUE(use("LightSwitch"));
    EXPECT_TRUE(lights->activeSelf());
    ASSERT_TRUE(use("LightSwitch"));
    EXPECT_FALSE(lights->activeSelf());
}

TEST_F(UpkeepTest, GarbageFliesIntoTheHeldDustbinAndIsCounted) {
    play();
    GarbageHandler& handler = *GarbageHandler::Instance();
    ASSERT_EQ(handler.totalGarbage, UpkeepBuilder::kGarbagePieces);
    const std::vector<Ref<Garbage>> pieces = handler.garbageList;
    auto counter = [&] { return handler.garbageText->text; };
    auto panelShown = [&] { return handler.garbagePanel->activeInHierarchy(); };
    EXPECT_EQ(counter(), "0/7");
    EXPECT_FALSE(pieces[0]->hud->activeSelf()) << "markers wait for the dustbin";
    // Litter is aimed at and stepped over: the walkable floor runs flat under every piece.
    const Navigation& nav = engine->service<Navigation>();
    for (const Ref<Garbage>& g : pieces) {
        const glm::vec3 at = g->transform().position();
        const std::optional<glm::vec3> on = nav.samplePosition(at, 0.5f),
                                       beside = nav.samplePosition(at + glm::vec3(0.8f, 0, 0), 0.5f);
        ASSERT_TRUE(on && beside) << g->gameObject().name;
        EXPECT_LT(glm::length(glm::vec2(on->x - at.x, on->z - at.z)), 0.05f) << g->gameObject().name;
        EXPECT_NEAR(on->y, beside->y, 0.01f) << g->gameObject().name;
    }
    int completed = 0;
    handler.garbageCompletedEvent.addListener([&] { ++completed; });

    // A piece used before the dustbin is taken still flies to it, where it stands.
    ASSERT_TRUE(use("GarbagePieces/Garbage_1", 1.0f));
    player->wait(0.4f);
    EXPECT_EQ(counter(), "1/7");
    EXPECT_FALSE(pieces[1]->gameObject().activeSelf()) << "it ended inside the dustbin, hidden";
    EXPECT_EQ(pieces[1]->transform().parent(), &engine->find("Dustbin")->transform());

    GameObject* dustbin = engine->find("Dustbin");
    const glm::vec3 corner = dustbin->transform().position();
    const int ownLayer = dustbin->layer;
    ASSERT_TRUE(use("Dustbin", 1.0f));
    EXPECT_EQ(dustbin->transform().parent(), &aim().cam->transform()) << "held in front of the camera";
    EXPECT_EQ(dustbin->layer, PhysicsPickup::kCarriedLayer);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(pieces[0]->hud->activeSelf());

    for (int i : {0, 2}) ASSERT_TRUE(use("GarbagePieces/Garbage_" + std::to_string(i), 1.0f)) << i;
    player->wait(0.4f);
    EXPECT_EQ(counter(), "3/7");
    EXPECT_EQ(completed, 0);
    for (int i : {3, 4, 5, 6}) ASSERT_TRUE(use("GarbagePieces/Garbage_" + std::to_string(i), 1.0f)) << i;
    player->wait(0.4f);
    EXPECT_EQ(counter(), "7/7");
    EXPECT_EQ(completed, 1) << "the last piece fires the event once";
    EXPECT_EQ(Prefs::getInt(PrefKeys::Garbage), 1) << "the opening clean-up is recorded";
    EXPECT_FALSE(panelShown());
    // Its work done, the dustbin goes back to its corner, solid on its own layer, out of the view.
    EXPECT_NE(dustbin->transform().parent(), &aim().cam->transform());
    EXPECT_LT(glm::length(dustbin->transform().position() - corner), 1e-3f);
    EXPECT_EQ(dustbin->layer, ownLayer);
    player->wait(0.2f);
    EXPECT_TRUE(player->standBefore("Dustbin", 1.0f)) << "aimed at where it stands";
    EXPECT_FALSE(player->isShown("ActionBtn")) << "nothing left to collect";
}

TEST_F(UpkeepTest, OnceCleanedTheShopStartsWithoutGarbage) {
    Prefs::setInt(PrefKeys::Garbage, 1);
    play();
    EXPECT_EQ(GarbageHandler::Instance()->totalGarbage, 0);
    EXPECT_EQ(engine->find("GarbagePieces/Garbage_0"), nullptr);
}

// Thrown by the player: a delivery box leaves the save; one whose record is already gone is put
// away without touching the save. Each is an ad moment. The waste bin leaves delivery boxes alone.
TEST_F(UpkeepTest, TheTrashBinThrowsBoxesAway) {
    ItemBoxMain kept, thrown;
    kept.box_ID = 11;
    thrown.box_ID = 12;
    for (ItemBoxMain* b : {&kept, &thrown}) {
        b->productType = ProductType::CARD_PACK_1;
        b->products_In_Box_Quantity = 12;
        b->X_Value = 1.5f + 0.6f * float(b->box_ID - 11);
        b->Z_Value = 2.6f;
    }
    save.file->itemBoxMain->push_back(kept);
    save.file->itemBoxMain->push_back(thrown);
    *save.live = *save.file;
    play();
    player->wait(1);  // restored boxes drop from 1 m
    Ref<GameObject> box = engine->find("ItemBox_12");
    ASSERT_TRUE(box) << "the saved box is back at start";
    EXPECT_EQ(box->tag, "Box");

    // Carried out, put down, then tossed in from above the bin.
    ASSERT_TRUE(player->standBefore(box->name, 1.2f));
    ASSERT_TRUE(player->press("PickDropBtn"));
    ASSERT_TRUE(player->press("PickDropBtn"));
    player->wait(0.5f);
    box->transform().setPosition(engine->find("TrashBin")->transform().position() + glm::vec3(0, 1.8f, 0));
    player->wait(1.5f);
    EXPECT_FALSE(box) << "a thrown box is gone from the shop, not kept hidden";
    ASSERT_EQ(save.file->itemBoxMain->size(), 1);
    EXPECT_EQ((*save.file->itemBoxMain)[0].box_ID, 11) << "only the thrown box left the save";
    EXPECT_TRUE(GameManager::Instance()->is_AD_Shown_Recently);

    // Dropped from above a bin: where each box ends up.
    auto toss = [&](GameObject* o, const char* bin) {
        o->transform().setPosition(engine->find(bin)->transform().position() + glm::vec3(0, 1.6f, 0));
        player->wait(1.5f);
    };
    Ref<GameObject> stock = engine->find("ItemBox_11");
    ASSERT_TRUE(stock);
    toss(stock.get(), "WasteBin");
    EXPECT_TRUE(stock->activeSelf()) << "the waste bin leaves stock alone (it is still in the save)";
    EXPECT_EQ(save.file->itemBoxMain->size(), 1);
    data().itemBoxMain->clear();  // its record gone already
    const int saves = save.saves;
    toss(stock.get(), "TrashBin");
    EXPECT_FALSE(stock) << "a box without a record is thrown away";
    EXPECT_EQ(save.saves, saves) << "and the save is not touched";
}

}  // namespace
}  // namespace qm::testing
