// quillmart-save as players and we use it, and a game killed in the middle of saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "game/data/GameDataJson.h"
#include "game/data/SaveReader.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "tests/data/DataFolderScope.h"
#include "tests/data/SaveFixtures.h"
#include "tests/support/HangGuard.h"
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

// from-json writes only saves the game loads, and check accepts exactly those: the same reason
// comes from both, whether the game would mend the save (accepted, with a note) or refuse it.
struct ToolCase {
    const char* name;
    void (*spoil)(GameData&);
    int status;
    const char* says;
};

class SaveToolGate : public ::testing::TestWithParam<ToolCase> {};

TEST_P(SaveToolGate, FromJsonAndCheckAgreeWithTheGame) {
    DataFolderScope folder;
    GameData d = fixtures::midGameSave();
    GetParam().spoil(d);
    fs::path json = folder.dir / "in.json", out = folder.dir / "out.Data",
             direct = folder.dir / "direct.Data";
    ASSERT_EQ(qm::writeFileAtomically(json.string(), GameDataJson::write(d)), "");
    ASSERT_EQ(qm::writeFileAtomically(direct.string(), NrbfWriter::write(d)), "");

    CommandResult made = run("from-json " + shellQuote(json) + " " + shellQuote(out));
    EXPECT_EQ(made.status, GetParam().status) << made.out;
    EXPECT_NE(made.out.find(GetParam().says), std::string::npos) << made.out;
    EXPECT_EQ(fs::exists(out), GetParam().status == 0) << "a refused save is not written";
    CommandResult checked = run("check " + shellQuote(direct));
    EXPECT_EQ(checked.status, GetParam().status) << checked.out;
    EXPECT_NE(checked.out.find(GetParam().says), std::string::npos) << checked.out;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveToolGate,
    ::testing::Values(
        ToolCase{"NullListIsMended", [](GameData& d) { d.taskData.reset(); }, 0,
                 "the game will mend this on load: taskData was missing: an empty list put in its place"},
        ToolCase{
            "ProductBeyondTheEnumerationIsDropped",
            [](GameData& d) { (*(*d.shelf_Data)[0].racks)[0].productType = ProductType(99); }, 0,
            "the game will mend this on load: shelf_Data[0].racks[0].productType is 99, not a ProductType "
            "(0 to 27): dropped"},
        ToolCase{"CashNotANumberIsZero", [](GameData& d) { d.Cash = std::nanf(""); }, 0,
                 "the game will mend this on load: Cash was nan: 0 put in its place"},
        ToolCase{
            "InfinitePriceIsTheCost",
            [](GameData& d) { (*(*d.shelf_Data)[0].racks)[0].rackPriceTag = INFINITY; }, 0,
            "the game will mend this on load: shelf_Data[0].racks[0].rackPriceTag was inf: the cost 2 put "
            "in its place"},
        ToolCase{
            "BoxCounterBelowTheBoxes", [](GameData& d) { d.counter = 0; }, 0,
            "the game will mend this on load: counter was 0, not above the boxes' IDs: 123 put in its place"},
        ToolCase{"MainTypeBeyondTheEnumeration",
                 [](GameData& d) { (*d.products_Data)[1].productMainType = ProductMainType(-5); }, 1,
                 "products_Data[1].productMainType is -5, not a ProductMainType (0 to 2)"},
        // Beyond the reader's record limit: the game could not read the file back.
        ToolCase{"MoreSpecialCardsThanTheReaderTakes",
                 [](GameData& d) {
                     for (int i = 0; i < 300000; ++i) d.specialCards->push_back(ProductType::Embermole);
                 },
                 1, "'ProductType' slots takes the save past its limit of 262144 records"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe where a save is expected would make a plain open wait for a writer forever; a folder
// read as a file looks empty. Both are named for what they are.
TEST(SaveTool, PipesAndFoldersAreNamedNotWaitedFor) {
    DataFolderScope folder;
    fs::path pipe = folder.dir / "pipe.Data", sub = folder.dir / "sub";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(sub);
    CommandResult r = run("check " + shellQuote(pipe));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("is not a regular file"), std::string::npos) << r.out;
    r = run("check " + shellQuote(sub));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("sub is a folder, not a save file"), std::string::npos) << r.out;
    r = run("from-json " + shellQuote(sub) + " " + shellQuote(folder.dir / "out.Data"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("sub is a folder, not a JSON file"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(folder.dir / "out.Data"));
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

// The save in DIR as it stands on disk; false while there is none or it does not read.
bool readSaveNow(const fs::path& save, GameData& d) {
    std::string bytes;
    SaveError e;
    return qm::readWholeFile(save.string(), bytes) && SaveReader::read(bytes, d, e);
}

// The game is killed at random moments while it saves as fast as it can. Whatever moment the
// kill hits, the save left behind reads, and no progress that was on disk goes backwards. Each
// round waits until the running game has put progress of its own on disk (however slowly a busy
// machine starts it), then kills it a random moment later, most often in the middle of a write.
TEST(SaveTool, KillDuringASaveLoopNeverLeavesAnUnreadableSave) {
    constexpr float kStartCash = 300;  // the new game's
    DataFolderScope folder;
    std::mt19937 rng(3);
    float lastCash = -1;
    for (int round = 0; round < 12; ++round) {
        std::string exe = tool().string(), dir = folder.dir.string();
        char* argv[] = {exe.data(), const_cast<char*>("stress"), dir.data(), nullptr};
        pid_t pid;
        ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
        // Not a timing check: the deadline only keeps a broken tool from hanging the suite.
        const auto deadline = std::chrono::steady_clock::now() + qm::testing::kHangGuard;
        GameData onDisk;
        bool progressed = false;
        while (!(progressed =
                     readSaveNow(folder.save(), onDisk) && onDisk.Cash > std::max(lastCash, kStartCash)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        ::kill(pid, SIGKILL);
        int status;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(progressed) << "round " << round << ": the game saved no progress";

        std::string bytes;
        ASSERT_TRUE(qm::readWholeFile(folder.save().string(), bytes)) << "round " << round;
        GameData d;
        SaveError e;
        ASSERT_TRUE(SaveReader::read(bytes, d, e)) << "round " << round << ": " << e.describe();
        EXPECT_GE(d.Cash, onDisk.Cash) << "round " << round;
        lastCash = d.Cash;
        ASSERT_EQ(folder.count(".corrupt-"), 0);
    }
}

}  // namespace
