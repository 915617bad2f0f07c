// The pause panel's "Report a problem" in the shop, pressed as a player does: it shows where it
// saved the last game minutes, and that file replays with the same state every minute.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/quillmart/GameEngine.h"
#include "app/quillmart/ReplayRun.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/ProblemReport.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/HangGuard.h"
#include "tests/support/RunCommand.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

TEST(ProblemReport, ThePausePanelsButtonSavesAReplayOfTheLastMinutesThatReplays) {
    std::string tpl = (fs::temp_directory_path() / "qm-problem-report-XXXXXX").string();
    const fs::path dir = ::mkdtemp(tpl.data());
    DataFolder::setOverride(dir / "data");
    Prefs::reload();
    // A player past the tutorial: the shop opens with its HUD, no conversation over it.
    Prefs::setInt(PrefKeys::TutorialDone, 1);
    Random::seed(9);
    Options opt;
    opt.headless = true;
    std::string shown;
    {
        RunRecording recording(opt, 9, kGameplaySceneName);
        std::unique_ptr<Engine> engine = makeGameEngine(true);
        recording.attach(*engine);
        ProblemReport::writer() = [&] {
            ProblemReport::Written w;
            w.path = recording.writeReport(engine->time().time, w.error);
            return w;
        };
        engine->boot(kGameplaySceneName);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                recording.step(1.0f / 60);
                engine->step(1.0f / 60);
                recording.afterStep(*engine, engine->time().time);
            }
        };
        frames(65 * 60);  // past the first minute's state check
        auto press = [&](const char* path) {
            GameObject* o = engine->find(path);
            ASSERT_TRUE(o) << path;
            EXPECT_TRUE(ui::click(*o->getComponent<ui::Button>())) << path;
            frames(10);
        };
        press("HUD/Controls/PauseBtn");
        press("HUD/PausedPanel/PausedBox/ReportBtn");
        shown = engine->find("HUD/PausedPanel/PausedBox/ReportText")->getComponent<ui::Text>()->text;
        ProblemReport::writer() = nullptr;
        engine->inputTap = nullptr;
        engine.reset();
    }  // the report's file is written by now
    const std::string prefix = "Saved for a report: ";
    ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
    const fs::path file = shown.substr(prefix.size());
    EXPECT_EQ(file.parent_path(), dir / "data" / "replays");
    EXPECT_EQ(file.extension(), ".qmreplay");
    ASSERT_TRUE(fs::exists(file));

    const testing::CommandResult r =
        testing::runCommand(std::string(QM_GAME_BIN) + " --replay " + testing::shellQuote(file) + " --headless");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("1 game minutes checked, 0 mismatches"), std::string::npos) << r.out;
    DataFolder::clearOverride();
    Prefs::reload();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
