// quillmart-save as players and we use it, and a game killed in the middle of saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "game/data/SaveReader.h"
#include "tests/data/DataFolderScope.h"
#include "tests/data/SaveFixtures.h"
#include "tests/support/RunCommand.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path tool() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "quillmart-save";
}

using qm::testing::CommandResult;
using qm::testing::shellQuote;

CommandResult run(const std::string& args) {
    return qm::testing::runCommand(shellQuote(tool()) + " " + args);
}

TEST(SaveTool, JsonRoundTripRebuildsTheSameGame) {
    DataFolderScope folder;
    fs::path save = folder.dir / "a.Data", json = folder.dir / "a.json", again = folder.dir / "b.Data";
    ASSERT_EQ(qm::writeFileAtomically(save.string(), NrbfWriter::write(fixtures::midGameSave())), "");
    CommandResult first = run("to-json " + shellQuote(save));
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(qm::writeFileAtomically(json.string(), first.out), "");
    CommandResult r = run("from-json " + shellQuote(json) + " " + shellQuote(again));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(run("check " + shellQuote(again)).status, 0);
    EXPECT_EQ(run("to-json " + shellQuote(again)).out, first.out);
    EXPECT_EQ(run("from-json " + shellQuote(save) + " " + shellQuote(again)).status, 1)
        << "a save is not JSON";
}

TEST(SaveTool, CheckSaysWhatIsWrongAndWhere) {
    DataFolderScope folder;
    fs::path save = folder.dir / "cut.Data";
    std::string bytes = NrbfWriter::write(fixtures::midGameSave());
    ASSERT_EQ(qm::writeFileAtomically(save.string(), bytes.substr(0, 1000)), "");
    CommandResult r = run("check " + shellQuote(save));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("at byte "), std::string::npos) << r.out;
    EXPECT_EQ(run("check " + shellQuote(folder.dir / "missing.Data")).status, 1);
    EXPECT_EQ(run("bogus").status, 2);
}

TEST(SaveTool, BenchPrintsOneLineOfMeans) {
    DataFolderScope folder;
    fs::path save = folder.dir / "a.Data";
    ASSERT_EQ(qm::writeFileAtomically(save.string(), NrbfWriter::write(fixtures::midGameSave())), "");
    CommandResult r = run("bench " + shellQuote(save) + " --repeat 20");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.rfind("{\"save_and_load_us\":", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(",\"write_us\":"), std::string::npos);
    EXPECT_NE(r.out.find(",\"read_us\":"), std::string::npos);
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(SaveTool, OutputThatDoesNotReachStdoutIsAFailure) {
    DataFolderScope folder;
    fs::path save = folder.dir / "a.Data";
    ASSERT_EQ(qm::writeFileAtomically(save.string(), NrbfWriter::write(fixtures::midGameSave())), "");
    EXPECT_EQ(run("to-json " + shellQuote(save) + " >/dev/full").status, 1);
    EXPECT_EQ(run("bench " + shellQuote(save) + " --repeat 2 >/dev/full").status, 1);
}

// The game is killed at random moments while it saves as fast as it can. Whatever moment the
// kill hits, the save left behind reads, and no progress that was on disk goes backwards.
TEST(SaveTool, KillDuringASaveLoopNeverLeavesAnUnreadableSave) {
    DataFolderScope folder;
    std::mt19937 rng(3);
    float lastCash = -1;
    for (int round = 0; round < 12; ++round) {
        std::string exe = tool().string(), dir = folder.dir.string();
        char* argv[] = {exe.data(), const_cast<char*>("stress"), dir.data(), nullptr};
        pid_t pid;
        ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(folder.save()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        ::kill(pid, SIGKILL);
        int status;
        ::waitpid(pid, &status, 0);

        std::string bytes;
        ASSERT_TRUE(qm::readWholeFile(folder.save().string(), bytes)) << "round " << round;
        GameData d;
        SaveError e;
        ASSERT_TRUE(SaveReader::read(bytes, d, e)) << "round " << round << ": " << e.describe();
        EXPECT_GE(d.Cash, lastCash) << "round " << round;
        lastCash = d.Cash;
        ASSERT_EQ(folder.count(".corrupt-"), 0);
    }
    EXPECT_GT(lastCash, 300) << "the loop saved something";
}

}  // namespace
