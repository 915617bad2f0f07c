// The autoplay player on the real game from an empty data folder: a short run of the game binary
// finishes the tutorial, serves customers and finds the shop consistent; and a run that quits and
// plays on from the same folder finds everything it saved (cash, racks, boxes, collection).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/autoplay/Autoplayer.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "game/data/Resources_Loader.h"
#include "game/data/SaveLoadData.h"
#include "game/flow/FlowScenes.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"
#include "tests/net/LocalAdServer.h"
#include "tests/support/InProcessGame.h"
#include "tests/support/RunCommand.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// Under the sanitizers a shorter stretch: they are there for memory faults, not for the hours. The
// first stretch still finishes the tutorial (about 165 game seconds): a shop quit before that
// starts again from the defaults, by the game's rule.
#ifdef QM_SANITIZED
constexpr double kFirstRunSeconds = 230;
constexpr double kPlayOnSeconds = 300;  // long enough for the first customer after a restart
#else
constexpr int kShortRunSeconds = 240;
constexpr double kFirstRunSeconds = 600;
constexpr double kPlayOnSeconds = 600;
#endif

// The game binary's runs are left to the optimised build: under the sanitizers the in-process
// restart below plays the same path (menu, tutorial, shop) once.
#ifndef QM_SANITIZED
// A folder of this run's own: other suites on the machine run the same tests at the same time.
fs::path freshFolder(const std::string& name) {
    std::string tpl = (fs::temp_directory_path() / ("qm-autoplay-" + name + "-XXXXXX")).string();
    return ::mkdtemp(tpl.data());
}
// A number field of the report line ("customers_served"), or -1 when absent.
double field(const std::string& report, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("\"" + key + "\":(-?[0-9.]+|true|false)"))) return -1;
    if (m[1] == "true") return 1;
    if (m[1] == "false") return 0;
    return std::stod(m[1]);
}

// The report line of a headless autoplay run of the game binary from an empty folder ("" when the
// run failed), with `settings` as its settings.json when given; `out` takes the whole output.
std::string autoplayReport(const std::string& name, int seconds, int seed, const std::string& settings = "",
                           std::string* out = nullptr) {
    const fs::path dir = freshFolder(name);
    if (!settings.empty()) writeFileAtomically((dir / "settings.json").string(), settings);
    const CommandResult r =
        runCommand(std::string(QM_GAME_BIN) + " --autoplay --headless --seconds " + std::to_string(seconds) +
                   " --seed " + std::to_string(seed) + " --report --data-dir " + shellQuote(dir));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / SaveLoadData::fileName));
    fs::remove_all(dir);
    if (out) *out = r.out;
    const size_t at = r.out.rfind("{\"frames\"");
    return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find('\n', at) - at);
}

TEST(AutoplayBinary, AShortRunFromAFreshFolderFinishesTheTutorialAndServesConsistently) {
    const std::string report = autoplayReport("short", kShortRunSeconds, 7);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(field(report, "tutorial_done"), 1) << report;
    EXPECT_GT(field(report, "customers_served"), 0) << report;
    EXPECT_GT(field(report, "sales_total"), 0) << report;
    EXPECT_GE(field(report, "orders"), 2) << report;  // the tutorial's shelf and packs
    EXPECT_EQ(field(report, "consistency_errors"), 0) << report;
    EXPECT_NE(report.find("\"consistency_error_texts\":[]"), std::string::npos) << report;
}

// A game hour against the game's own ad server: every full-screen ad is closed with its button
// once its countdown ends, none is tapped (its store page never opens), and the run ends on time
// though each ad holds the shop's clock still: a frozen frame counts its real 1/60 s, so the hour
// is at most 3600 x 60 frames. The shop plays on as without ads (about 175 customers an hour).
TEST(AutoplayBinary, AGameHourWithTheLocalAdServerClosesEveryAdAndEndsOnTime) {
    // The process's own folder: another suite on the machine runs this test too.
    LocalAdServer ads(fs::temp_directory_path() / ("qm-autoplay-adserver-" + std::to_string(::getpid())));
    ads.removeDir = true;
    ASSERT_TRUE(ads.prepared()) << ads.error;
    std::string out;
    const std::string report =
        autoplayReport("ads", 3600, 2,
                       R"({"AdServerUrl": ")" + ads.http->url("") + R"(", "JsonLink": ")" +
                           ads.http->url("/config.json") + R"("})",
                       &out);
    ASSERT_FALSE(report.empty());
    EXPECT_GT(field(report, "ads_closed"), 0) << report;
    EXPECT_LE(field(report, "frames"), 3600 * 60 + 1) << report;
    EXPECT_EQ(out.find("(headless: not launched)"), std::string::npos) << "an ad was tapped";
    EXPECT_EQ(field(report, "tutorial_done"), 1) << report;
    EXPECT_GT(field(report, "customers_served"), 100) << report;
    EXPECT_EQ(field(report, "consistency_errors"), 0) << report;
}

TEST(AutoplayBinary, TheSameSeedPlaysTheSameGame) {
    // Everything but the wall clock's measures: the same play, sales, saves and checks.
    const std::regex wallClock(
        "\"(wall_seconds|menu_ms|load_ms|frame_ms_max|frame_ms_p95|peak_rss_mb)\":[0-9.]+,?");
    const std::string a = std::regex_replace(autoplayReport("seed-a", kShortRunSeconds, 3), wallClock, "");
    const std::string b = std::regex_replace(autoplayReport("seed-b", kShortRunSeconds, 3), wallClock, "");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_GT(field(a, "saves"), 0) << a;
}
#endif

class AutoplayRestart : public InProcessGame {
protected:
    AutoplayRestart() : InProcessGame(11) {}
};

TEST_F(AutoplayRestart, PlayingOnFromTheSameFolderLosesNothingSaved) {
    start();
    stepUntil(kFirstRunSeconds);
    ASSERT_EQ(session->consistencyErrors(), 0) << session->errorTexts().front();
    ASSERT_EQ(Prefs::getInt(PrefKeys::TutorialDone), 1);
    const int servedFirst = session->player()->stats.served;
    EXPECT_GT(servedFirst, 0);
    quit();

    std::shared_ptr<GameData> saved = SaveLoadData::LoadData();
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->shelf_Data && !saved->shelf_Data->empty()) << "the tutorial's shelf";

    // Back in the shop through the menu's Continue, before the player has touched anything.
    start();
    for (int i = 0;
         i < 60 * 30 && !(engine->activeSceneName() == kGameplaySceneName && GameManager::Instance()); ++i) {
        engine->step(1.0f / 60);
        session->afterFrame(0);
    }
    ASSERT_EQ(engine->activeSceneName(), kGameplaySceneName);
    const GameData& live = *LiveGame::Data();
    EXPECT_FLOAT_EQ(live.Cash, saved->Cash);
    EXPECT_EQ(*live.shelf_Data, *saved->shelf_Data);
    EXPECT_EQ(*live.revealCardSave, *saved->revealCardSave);
    ASSERT_EQ(live.itemBoxMain->size(), saved->itemBoxMain->size());
    for (int i = 0; i < live.itemBoxMain->size(); ++i) {
        EXPECT_EQ((*live.itemBoxMain)[i].box_ID, (*saved->itemBoxMain)[i].box_ID);
        EXPECT_EQ((*live.itemBoxMain)[i].products_In_Box_Quantity,
                  (*saved->itemBoxMain)[i].products_In_Box_Quantity);
    }
    EXPECT_EQ(live.game_Progress->customerStart, saved->game_Progress->customerStart);

    // And plays on: the racks, boxes and till keep agreeing with the save.
    const double resumedAt = engine->time().time;
    stepUntil(resumedAt + kPlayOnSeconds);
    session->finish();
    EXPECT_EQ(session->consistencyErrors(), 0) << session->errorTexts().front();
    EXPECT_GT(session->player()->stats.served, 0);
    EXPECT_GT(LiveGame::Data()->game_Progress->customerStart, saved->game_Progress->customerStart);
}

}  // namespace
}  // namespace qm::testing
