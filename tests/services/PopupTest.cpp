// The rate-us prompt and the no-network message in the shop, answered through the headless
// dialogs.
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/device/NativeDialogs.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/UrlOpener.h"
#include "engine/l10n/Localization.h"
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
    // One start of the shop scene on a network that is (or is not) reachable; `answer` is the
    // button the player presses in every dialog (-1: closes it).
    ScriptedPlayer& start(bool online = true, int answer = -1) {
        player.reset();
        engine.reset();
        Prefs::setInt(PrefKeys::TutorialDone, 1);
        engine = std::make_unique<Engine>();
        engine->service<NetworkReachability>().setOverride(online ? Reachability::ReachableViaLocalAreaNetwork
                                                                  : Reachability::NotReachable);
        engine->service<NativeDialogs>().headlessAnswer = answer;
        registerGameplayScene(*engine);
        engine->boot(kGameplaySceneName);
        player = std::make_unique<ScriptedPlayer>(*engine);
        player->frames(2);
        return *player;
    }
    const std::vector<DialogRequest>& dialogs() { return engine->service<NativeDialogs>().shown(); }
};

TEST_F(PopupTest, RateDialogFromTheSecondStartOnThreeSecondsIn) {
    auto& first = start();
    first.wait(5);
    EXPECT_TRUE(dialogs().empty()) << "the very first start never asks";
    EXPECT_EQ(Prefs::getInt("CanShowRate"), 1);

    auto& second = start();
    second.wait(2.8f);
    EXPECT_TRUE(dialogs().empty());
    second.wait(0.4f);
    ASSERT_EQ(dialogs().size(), 1u);
    const DialogRequest& d = dialogs()[0];
    EXPECT_EQ(d.title, "Like this game?");
    EXPECT_EQ(d.message, "Please take a moment to rate it. Thanks for your support!");
    EXPECT_EQ(d.buttons, (std::vector<std::string>{"Rate now", "Later", "No, thanks"}));
    second.wait(10);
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
        start(true, c.button).wait(3.5f);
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
    auto& p = start(false, 0);
    p.frames(5);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].title, "No Internet!");
    EXPECT_EQ(dialogs()[0].message, "Please connect to internet and try again.");
    EXPECT_EQ(dialogs()[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(log.count("Ok button Clicked"), 1);

    // Back online, then down again, and a new start of the scene in the same run: nothing more.
    auto& net = engine->service<NetworkReachability>();
    net.setOverride(Reachability::ReachableViaLocalAreaNetwork);
    p.wait(1);
    net.setOverride(Reachability::NotReachable);
    p.wait(5);
    EXPECT_EQ(dialogs().size(), 1u);
    start(false).wait(5);
    for (const DialogRequest& d : dialogs()) EXPECT_NE(d.title, "No Internet!");

    // Online from the start: no message at all.
    PopupView::internet = true;
    start(true).wait(5);
    for (const DialogRequest& d : dialogs()) EXPECT_NE(d.title, "No Internet!");
}

TEST_F(PopupTest, TheDialogsAreTranslated) {
    Prefs::setInt("CanShowRate", 1);
    start();
    ASSERT_TRUE(engine->service<Localization>().setLanguage("French"));
    PopupView::Instance()->OnRatePopUp();
    PopupView::Instance()->OnMessagePopUp();
    player->frames(1);
    ASSERT_GE(dialogs().size(), 2u);
    EXPECT_EQ(dialogs()[0].title, "Vous aimez ce jeu ?");
    EXPECT_EQ(dialogs()[0].buttons, (std::vector<std::string>{"Noter maintenant", "Plus tard", "Non merci"}));
    EXPECT_EQ(dialogs()[1].title, "Pas d'Internet !");
    std::filesystem::remove(DataFolder::path() + "/" + Localization::kStoreFile);
}

}  // namespace
}  // namespace qm::testing
