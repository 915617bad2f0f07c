// The controls panel in the shop, through the settings as a player opens them and the keyboard
// and pad as SDL delivers them: a key chosen for an action does that action from then on, the old
// key does not, the choice is kept in the data folder for the next start, and RESET brings the
// shipped keys back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/input/DesktopInput.h"
#include "engine/input/InputNames.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/SdlInputAdapter.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ControlsPanel.h"
#include "game/gameplay/Texts.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {
namespace {

class ControlsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        KeyBindings::shared().reload();  // this test's data folder
    }
    void TearDown() override {
        sdl.reset();
        desk.reset();
        ShopTest::TearDown();
        KeyBindings::shared().reload();  // the shipped keys for the next test
    }
    ScriptedPlayer& start() {
        ScriptedPlayer& p = play();
        desk = std::make_unique<DesktopInput>(engine->service<TouchInput>());
        sdl = std::make_unique<SdlInputAdapter>(*desk);
        return p;
    }
    // A key pressed and let go as SDL reports it, a frame each.
    void tap(SDL_Scancode sc) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = sc;
            sdl->handle(e, {1280, 720});
            player->frames(1);
        }
    }
    // Whether a key held down presses the touch layer's button this frame.
    bool presses(SDL_Scancode sc, const char* button) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        sdl->handle(e, {1280, 720});
        player->frames(1);
        const bool held = engine->service<TouchInput>().button(button);
        e.type = SDL_KEYUP;
        sdl->handle(e, {1280, 720});
        player->frames(1);
        return held;
    }
    std::string keyShown(const std::string& action) {
        GameObject* o = engine->find("SettingsCanvas/ControlsPanel/ControlsBox/Controls_" + action + "_Key/Controls_" +
                                     action + "_KeyText");
        ui::Text* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    std::unique_ptr<DesktopInput> desk;
    std::unique_ptr<SdlInputAdapter> sdl;
};

TEST_F(ControlsTest, AKeyChosenInTheSettingsDoesTheActionAndIsKept) {
    auto& p = start();
    ASSERT_TRUE(presses(SDL_SCANCODE_SPACE, input::kJump));
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    ASSERT_TRUE(p.press("ControlsBtn"));
    ASSERT_TRUE(p.isShown("ControlsPanel"));
    EXPECT_EQ(keyShown(input::kJump), "Space");

    ASSERT_TRUE(p.press("Controls_" + std::string(input::kJump) + "_Key"));
    p.frames(1);
    EXPECT_EQ(keyShown(input::kJump), Texts::Translate(ControlsPanel::kWaitingTerm));
    tap(SDL_SCANCODE_J);
    EXPECT_EQ(keyShown(input::kJump), "J");
    EXPECT_TRUE(presses(SDL_SCANCODE_J, input::kJump));
    EXPECT_FALSE(presses(SDL_SCANCODE_SPACE, input::kJump)) << "the old key lets go of the action";

    // A key another action had changes hands: E was Use, now Jump; Use takes Jump's J.
    ASSERT_TRUE(p.press("Controls_" + std::string(input::kJump) + "_Key"));
    tap(SDL_SCANCODE_E);
    EXPECT_TRUE(presses(SDL_SCANCODE_E, input::kJump));
    EXPECT_TRUE(presses(SDL_SCANCODE_J, input::kAction));
    EXPECT_EQ(keyShown(input::kAction), "J");

    // Kept for the next start.
    KeyBindings::shared().reload();
    EXPECT_EQ(KeyBindings::shared().keyOf(input::kJump), Key::E);
    EXPECT_EQ(KeyBindings::shared().keyOf(input::kAction), Key::J);

    ASSERT_TRUE(p.press("ControlsResetBtn"));
    p.frames(1);
    EXPECT_EQ(keyShown(input::kJump), "Space");
    EXPECT_TRUE(presses(SDL_SCANCODE_SPACE, input::kJump));
    KeyBindings::shared().reload();
    EXPECT_EQ(KeyBindings::shared().keyOf(input::kAction), Key::E) << "the reset is kept too";
}

TEST_F(ControlsTest, EscGivesUpWaitingAndStillPausesWhenItsKeyWasGiven) {
    auto& p = start();
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    ASSERT_TRUE(p.press("ControlsBtn"));
    ASSERT_TRUE(p.press("Controls_" + std::string(input::kPause) + "_Key"));
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(keyShown(input::kPause), "Esc") << "Esc gives up the wait and binds nothing";
    ASSERT_TRUE(p.press("Controls_" + std::string(input::kPause) + "_Key"));
    tap(SDL_SCANCODE_P);
    EXPECT_TRUE(presses(SDL_SCANCODE_P, input::kPause));
    EXPECT_TRUE(presses(SDL_SCANCODE_ESCAPE, input::kPause)) << "Esc, now nobody's, still pauses";
}

// Found by the chaos player: Esc closed the settings under the open controls panel, which then
// covered the pause panel for good.
TEST_F(ControlsTest, EscClosesTheControlsPanelFirstThenTheSettings) {
    auto& p = start();
    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    ASSERT_TRUE(p.press("ControlsBtn"));
    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_FALSE(p.isShown("ControlsPanel"));
    EXPECT_TRUE(p.isShown("SettingPanel"));
    p.script().press(input::kPause);
    p.frames(2);
    EXPECT_FALSE(p.isShown("SettingPanel"));
}

TEST_F(ControlsTest, ADamagedKeyFileGivesTheShippedKeys) {
    for (const char* text : {"{", R"({"keys":{"Jump":"E"},"pad":{}})", R"({"keys":{"Jump":"NoSuchKey"},"pad":[]})"}) {
        std::ofstream(DataFolder::path() + "/" + KeyBindings::kFileName) << text;
        KeyBindings::shared().reload();
        EXPECT_EQ(KeyBindings::shared().keyOf(input::kJump), Key::Space) << text;
        EXPECT_EQ(KeyBindings::shared().keyOf(input::kAction), Key::E) << text;
    }
}

}  // namespace
}  // namespace qm::testing
