// The shop's sounds as a player hears them: steps, boxes and the door play on the sound source
// at the moment they happen, the room tone loops under them, and the settings' sound switch
// silences all of it while the interface's click stays with the music switch.
#include "ShopFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/interaction/OtherInteractables.h"
#include "tests/support/PlayedSounds.h"

namespace {
using namespace qm;
using qm::testing::PlayedSounds;
using qm::testing::ShopTest;

AudioSource& soundSource() {
    return *MusicManager::Instance()->soundAudioSource.get();
}

// From before the counter into the room, then stands: several strides.
void walkAWhile(qm::testing::ScriptedPlayer& p) {
    GameManager::Instance()->player->transform().setPosition({2.2f, 0, 0.5f});
    p.frames(2);
    p.walk({0, 1});
    p.wait(1.0f);
    p.walk({0, 0});
    p.wait(0.5f);
}

TEST_F(ShopTest, StepsBoxesAndTheDoorAreHeardUntilTheSoundSwitchSilencesThem) {
    auto& p = playWithBoxes();
    PlayedSounds sounds(*engine);
    EXPECT_EQ(soundSource().clip->name(), "ambience");
    EXPECT_TRUE(soundSource().isPlaying()) << "the room tone loops from the start";

    walkAWhile(p);
    const int steps = sounds.heardCount("footstep1") + sounds.heardCount("footstep2");
    EXPECT_GE(steps, 2) << "a stride of walking is a step";
    EXPECT_GE(sounds.heardCount("footstep2"), 1) << "left and right in turn";
    sounds.clear();
    p.wait(1.0f);
    EXPECT_EQ(sounds.heard, std::vector<std::string>{}) << "standing still is silent";

    ASSERT_TRUE(p.standBefore("ItemBox_0", 1.5f));
    sounds.clear();  // a teleport to a stand point is no walk, but the turn may have been heard
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(sounds.heardCount("boxPickUp"), 1);
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_EQ(sounds.heardCount("boxPutDown"), 1);
    p.wait(1.1f);  // the hands are free again after a drop's cooldown

    ASSERT_TRUE(p.standBefore("Door", 1.5f));
    auto* door = engine->find("Door")->getComponent<OtherInteractables>();
    const bool wasOpen = door->toggle;
    sounds.clear();
    ASSERT_TRUE(p.press("ActionBtn"));
    EXPECT_EQ(sounds.heard, std::vector<std::string>{wasOpen ? "doorClose" : "doorOpen"});

    // The sound switch, in the settings under the pause panel.
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    sounds.clear();
    ASSERT_TRUE(p.press("SoundSwitch"));
    EXPECT_EQ(sounds.heardCount("btnClick_SFX"), 1) << "the click is the interface's, under the music switch";
    ASSERT_TRUE(p.press("SettingsCloseBtn"));
    ASSERT_TRUE(p.press("ResumeBtn"));
    EXPECT_TRUE(soundSource().mute) << "the room tone is silenced with the rest";

    sounds.clear();
    walkAWhile(p);
    ASSERT_TRUE(p.standBefore("ItemBox_1", 1.5f));
    ASSERT_TRUE(p.press("PickDropBtn"));
    ASSERT_TRUE(p.press("PickDropBtn"));
    EXPECT_GE(sounds.silencedCount("footstep1"), 1);
    EXPECT_EQ(sounds.silencedCount("boxPickUp"), 1);
    EXPECT_EQ(sounds.silencedCount("boxPutDown"), 1);
    for (const std::string& name : sounds.heard) EXPECT_EQ(name, "btnClick_SFX") << "heard with sound off";
}

// The fanfare marks the sale that raises the store level, and only that one.
TEST_F(ShopTest, TheLevelUpIsHeardAtTheSaleThatReachesTheTarget) {
    save.file->game_Progress = Game_Progress{3, 5, 1};
    *save.live = *save.file;
    auto& p = play();
    PlayedSounds sounds(*engine);
    Progress_Manager::Instance()->Check_Progress(4);
    p.frames(2);
    EXPECT_EQ(sounds.heardCount("levelUp"), 0) << "four of five customers";
    Progress_Manager::Instance()->Check_Progress(4);
    p.frames(2);
    EXPECT_EQ(sounds.heardCount("levelUp"), 1);
    EXPECT_EQ(data().game_Progress->storeLevel, 2);
}

}  // namespace
