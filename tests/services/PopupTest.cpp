// The rate-us prompt and the no-network message in the shop, read off the game's own dialog box
// and answered with its buttons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/UrlOpener.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AddIds.h"
#include "game/data/PrefKeys.h"
#include "game/services/PopupView.h"
#include "tests/gameplay/ShopFixture.h"

namespace qm::testing {
namespace {

class PopupTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        PopupView::internet = true;  // a new run
        Settings::reload();
        AddIds::Reload();  // the shipped package identifier
    }
    // What the player saw in the dialog box, in order.
    struct Seen {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    // One start of the shop scene on a network that is (or is not) reachable; `answer` is the
    // button the player presses in every dialog (-1: leaves it open).
    ScriptedPlayer& start(bool online = true, int answer = -1, bool tutorialDone = true) {
        seen.clear();
        answer_ = answer;
        player.reset();
        engine.reset();
        Prefs::setInt(PrefKeys::TutorialDone, tutorialDone ? 1 : 0);
        engine = std::make_unique<Engine>();
        engine->service<NetworkReachability>().setOverride(online ? Reachability::ReachableViaLocalAreaNetwork
                                                                  : Reachability::NotReachable);
        registerGameplayScene(*engine);
        engine->boot(kGameplaySceneName);
        player = std::make_unique<ScriptedPlayer>(*engine);
        play(2.0f / 60);
        return *player;
    }
    // Game seconds of play; each box that opens is read off the screen and answered.
    void play(float seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
            player->frames(1);
            lookAtTheBox();
        }
    }
    void lookAtTheBox() {
        if (!player->isShown("PopupPanel")) {
            open_ = false;
            return;
        }
        if (open_) return;
        open_ = true;
        Seen s{player->label("PopupTitle"), player->label("PopupMessage"), {}};
        for (int i = 0; i < 3; ++i)
            if (std::string b = "PopupBtn_" + std::to_string(i); player->isShown(b))
                s.buttons.push_back(player->label(b + "Text"));
        seen.push_back(s);
        if (answer_ < 0 || s.buttons.empty()) return;
        // A one-button message is answered with its only button.
        const int press = std::min(answer_, int(s.buttons.size()) - 1);
        ASSERT_TRUE(player->press("PopupBtn_" + std::to_string(press)));
        open_ = false;
        lookAtTheBox();  // the next question may open at once
    }
    const std::vector<Seen>& dialogs() const { return seen; }

    std::vector<Seen> seen;

private:
    int answer_ = -1;
    bool open_ = false;
};

TEST_F(PopupTest, RateDialogFromTheSecondStartOnThreeSecondsIn) {
    start();
    play(5);
    EXPECT_TRUE(dialogs().empty()) << "the very first start never asks";
    EXPECT_EQ(Prefs::getInt("CanShowRate"), 1);

    start();
    play(2.8f);
    EXPECT_TRUE(dialogs().empty());
    play(0.4f);
    ASSERT_EQ(dialogs().size(), 1u);
    const Seen& d = dialogs()[0];
    EXPECT_EQ(d.title, "Like this game?");
    EXPECT_EQ(d.message, "Please take a moment to rate it. Thanks for your support!");
    EXPECT_EQ(d.buttons, (std::vector<std::string>{"Rate now", "Later", "No, thanks"}));
    play(10);
    EXPECT_EQ(dialogs().size(), 1u) << "once per start";
}

// Every answer is logged; none stops the offer at the next start; only "Rate now" opens the
// store, at this app's page (Amazon's when "AmazonAds" is 1).
TEST_F(PopupTest, EachAnswerAndTheStorePage) {
    struct Case {
        int button, amazon;
        const char* logged;
        const char* opened;
    } cases[] = {
        {0, 0, "Rate Button pressed", "https://play.google.com/store/apps/details?id=com.quillmart.cardshop"},
        {0, 1, "Rate Button pressed", "https://www.amazon.com/gp/mas/dl/android?p=com.quillmart.cardshop"},
        {1, 0, "Remind Button pressed", nullptr},
        {2, 0, "Declined Button pressed", nullptr},
        {-1, 0, nullptr, nullptr},
    };
    Prefs::setInt("CanShowRate", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Prefs::setInt("AmazonAds", c.amazon);
        LogCapture log;
        start(true, c.button);
        play(3.5f);
        ASSERT_EQ(dialogs().size(), 1u);
        for (const char* line : {"Rate Button pressed", "Remind Button pressed", "Declined Button pressed"})
            EXPECT_EQ(log.count(line), c.logged && std::string(c.logged) == line ? 1 : 0) << line;
        const auto& opened = engine->service<UrlOpener>().opened();
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    }
    EXPECT_EQ(Prefs::getInt("CanShowRate"), 1);
}

TEST_F(PopupTest, NoNetworkMessageOncePerRun) {
    Prefs::setInt("CanShowRate", 0);  // keeps the rate dialog out of the count
    LogCapture log;
    start(false, 0);
    play(5.0f / 60);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "No Internet!");
    EXPECT_EQ(dialogs()[0].message, "Please connect to internet and try again.");
    EXPECT_EQ(dialogs()[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(log.count("Ok button Clicked"), 1);

    // Back online, then down again, and a new start of the scene in the same run: nothing more.
    auto& net = engine->service<NetworkReachability>();
    net.setOverride(Reachability::ReachableViaLocalAreaNetwork);
    play(1);
    net.setOverride(Reachability::NotReachable);
    play(5);
    EXPECT_EQ(dialogs().size(), 1u);
    start(false);
    play(5);
    for (const Seen& d : dialogs()) EXPECT_NE(d.title, "No Internet!");

    // Online from the start: no message at all.
    PopupView::internet = true;
    start(true);
    play(5);
    for (const Seen& d : dialogs()) EXPECT_NE(d.title, "No Internet!");
}

TEST_F(PopupTest, TheDialogsAreTranslated) {
    Prefs::setInt("CanShowRate", 1);
    start(true, 1);
    ASSERT_TRUE(engine->service<Localization>().setLanguage("French"));
    PopupView::Instance()->OnRatePopUp();
    PopupView::Instance()->OnMessagePopUp();
    play(2.0f / 60);
    ASSERT_GE(dialogs().size(), 2u);
    EXPECT_EQ(dialogs()[0].title, "Vous aimez ce jeu ?");
    EXPECT_EQ(dialogs()[0].buttons, (std::vector<std::string>{"Noter maintenant", "Plus tard", "Non merci"}));
    EXPECT_EQ(dialogs()[1].title, "Pas d'Internet !");
    std::filesystem::remove(DataFolder::path() + "/" + Localization::kStoreFile);
}

// The question never interrupts the player: not during the tutorial, not over an open panel; it
// is asked in the game's own box (a native box would hold the frame), and the controls rest
// while it is open.
TEST_F(PopupTest, TheRateQuestionWaitsForAFreeMomentAndHoldsNothing) {
    Prefs::setInt("CanShowRate", 1);
    start(true, -1, false);
    play(20);
    EXPECT_TRUE(dialogs().empty()) << "asked during the tutorial";

    ScriptedPlayer& p = start();
    play(1);
    ASSERT_TRUE(p.press("PauseBtn"));
    play(6);
    EXPECT_TRUE(dialogs().empty()) << "asked over the pause menu";
    ASSERT_TRUE(p.press("ResumeBtn"));
    play(1);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "Like this game?");
    const auto& drawn = engine->service<ui::UiSystem>().drawList();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](const ui::DrawItem& d) { return d.element->gameObject().name == "PopupBox"; }))
        << "asked on the game's own screen";
    auto* controls = engine->find("Controls")->getComponent<ui::CanvasGroup>();
    EXPECT_FALSE(controls->interactable) << "the controls rest under the box";
    const double before = engine->time().time;
    play(2);
    EXPECT_NEAR(engine->time().time - before, 2.0, 0.05) << "the game runs on while it is asked";
    ASSERT_TRUE(p.press("PopupBtn_1"));
    EXPECT_FALSE(p.isShown("PopupPanel"));
    EXPECT_TRUE(controls->interactable);
}

}  // namespace
}  // namespace qm::testing
