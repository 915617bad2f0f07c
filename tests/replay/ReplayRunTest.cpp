// Replays of the real game binary, as a developer runs them: a recorded autoplay run replays with
// the same state every game minute, a difference is named with its minute, a data folder that does
// not load is refused, and a planted fault found by the chaos player is shown again by its
// failure's replay (and not without the fault).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/replay/ReplayEvents.h"
#include "engine/replay/ReplayFile.h"
#include "tests/support/RunCommand.h"

namespace qm::replay {
namespace {

// The game binary's runs are left to the optimised build: under the sanitizers the recorder and
// the reader are exercised in process (ReplayFileTest, ProblemReportTest).
#ifndef QM_SANITIZED
namespace fs = std::filesystem;
using qm::testing::CommandResult;
using qm::testing::runCommand;
using qm::testing::shellQuote;

const std::string kGame = QM_GAME_BIN;
const std::string kBuildVersion = std::string("quillmart ") + QM_GAME_VERSION;

struct RunDir {
    fs::path path;
    RunDir() {
        std::string tpl = (fs::temp_directory_path() / "qm-replay-run-XXXXXX").string();
        path = ::mkdtemp(tpl.data());
    }
    ~RunDir() { fs::remove_all(path); }
};

bool says(const CommandResult& r, const std::string& text) {
    return r.out.find(text) != std::string::npos;
}

// The file written again with one change to each item (its chunks re-encoded the recorder's way).
template <class Change>
std::string rewritten(const std::string& bytes, Change change) {
    const ReadResult r = readReplay(bytes, kBuildVersion);
    EXPECT_TRUE(r.file) << r.error;
    if (!r.file) return bytes;
    std::string out = fileStart() + encodeHeader(r.file->header);
    for (const std::string& payload : r.file->events) {
        EventReader in(payload);
        EventWriter w;
        for (Item it; in.next(it);) {
            change(it);
            switch (it.kind) {
                case Item::Kind::Steps:
                    for (long i = 0; i < it.steps; ++i) w.step(it.dt);
                    break;
                case Item::Kind::Input:
                    w.input(it.input, it.slot);
                    break;
                case Item::Kind::Hash:
                    w.hash(it.hash);
                    break;
                case Item::Kind::Restart:
                    w.restart(it.restart, it.files);
                    break;
                case Item::Kind::Failure:
                    w.failure(it.text);
                    break;
                case Item::Kind::End:
                    w.end();
                    break;
            }
        }
        out += chunk(ChunkKind::Events, w.take());
    }
    return out;
}

class ReplayRun : public ::testing::Test {
protected:
    RunDir dir;
    fs::path file = dir.path / "run.qmreplay";
    std::string play(const std::string& path, const std::string& env = "") {
        return env + " " + kGame + " --replay " + shellQuote(path) + " --headless";
    }
    // Two game minutes of the autoplay player from a fresh folder, recorded.
    void recordAutoplay() {
        const CommandResult r = runCommand(kGame + " --autoplay --headless --seconds 125 --seed 4 --data-dir " +
                                           shellQuote(dir.path / "data") + " --record " + shellQuote(file));
        ASSERT_EQ(r.status, 0) << r.out;
    }
};

TEST_F(ReplayRun, ARecordedAutoplayRunReplaysWithTheSameStateEveryMinute) {
    recordAutoplay();
    const CommandResult r = runCommand(play(file));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(says(r, "replay: autoplay of " + kBuildVersion + ", seed 4, from game minute 0")) << r.out;
    EXPECT_TRUE(says(r, "2 game minutes checked, 0 mismatches, 0 consistency faults, inputs given late 0")) << r.out;
    // --until stops it early, before the second minute's check.
    const CommandResult early = runCommand(play(file) + " --until 90");
    EXPECT_EQ(early.status, 0) << early.out;
    EXPECT_TRUE(says(early, "1 game minutes checked, 0 mismatches")) << early.out;
    EXPECT_TRUE(says(early, "stopped at --until")) << early.out;
}

// The chaos player kills the game inside the process (seed 7 early on): the kill and the data
// folder the restart found are in the file, and the replay plays them as they were.
TEST_F(ReplayRun, AChaosRunWithAKillReplaysWithTheSameStateEveryMinute) {
    const CommandResult run = runCommand(kGame + " --autoplay chaos --headless --seconds 200 --seed 7 --data-dir " +
                                         shellQuote(dir.path / "data") + " --record " + shellQuote(file));
    ASSERT_EQ(run.status, 0) << run.out;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file.string(), bytes));
    int kills = 0;
    rewritten(bytes, [&](Item& it) {
        if (it.kind == Item::Kind::Restart && it.restart == RestartKind::Kill && !it.files.empty()) ++kills;
    });
    EXPECT_GE(kills, 1);
    const CommandResult r = runCommand(play(file));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(says(r, "replay: chaos of ")) << r.out;
    EXPECT_TRUE(says(r, "3 game minutes checked, 0 mismatches, 0 consistency faults, inputs given late 0")) << r.out;
}

TEST_F(ReplayRun, ADifferenceStopsTheReplayAtItsMinuteAndSaysWhatDiffers) {
    recordAutoplay();
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file.string(), bytes));
    const std::string spoilt = rewritten(bytes, [](Item& it) {
        if (it.kind == Item::Kind::Hash && it.hash.minute == 1) it.hash.cash += 1;
    });
    ASSERT_EQ(writeFileAtomically(file.string(), spoilt), "");
    const CommandResult r = runCommand(play(file));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(says(r, "replay: minute 1 differs: cash (recorded ")) << r.out;
    EXPECT_TRUE(says(r, "1 game minutes checked, 1 mismatch,")) << r.out;
}

TEST_F(ReplayRun, RefusesFilesItCannotPlayWithTheReason) {
    recordAutoplay();
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file.string(), bytes));
    ReadResult read = readReplay(bytes, kBuildVersion);
    ASSERT_TRUE(read.file);
    Header badSave = read.file->header;
    badSave.dataFolder.push_back({"Loomhall.Data", "not a save"});
    Header otherBuild = read.file->header;
    otherBuild.version = "quillmart 0.0.1";
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    for (const Case& c : {Case{"a data folder whose save does not load", fileStart() + encodeHeader(badSave),
                               "its data folder's save does not load"},
                          Case{"another build's", fileStart() + encodeHeader(otherBuild),
                               "recorded by quillmart 0.0.1, this is " },
                          Case{"a cut header", bytes.substr(0, 30), "the file is cut before its header ends"}}) {
        const fs::path bad = dir.path / "bad.qmreplay";
        ASSERT_EQ(writeFileAtomically(bad.string(), c.bytes), "");
        const CommandResult r = runCommand(play(bad));
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.out;
        EXPECT_TRUE(says(r, "quillmart: cannot replay " + bad.string() + ": ")) << c.what << ": " << r.out;
        EXPECT_TRUE(says(r, c.says)) << c.what << ": " << r.out;
    }
}

// The planted fault: the HUD shows the cash a cent high once the tutorial is done. The chaos
// player's check finds it, --record-on-failure writes its last minutes, and that file shows it
// again in the replay; the same file without the fault replays clean (the fault touched no state).
TEST_F(ReplayRun, APlantedFaultFoundByChaosIsShownAgainByItsFailureReplay) {
    const fs::path failures = dir.path / "failures";
    const std::string planted = "QM_PLANTED_FAULT=hud-cash";
    const CommandResult run =
        runCommand(planted + " " + kGame + " --autoplay chaos --headless --seconds 330 --seed 1 --data-dir " +
                   shellQuote(dir.path / "data") + " --record-on-failure " + shellQuote(failures));
    ASSERT_TRUE(says(run, "the HUD shows cash")) << run.out;
    ASSERT_TRUE(fs::exists(failures));
    fs::path replay;
    for (const fs::directory_entry& e : fs::directory_iterator(failures)) replay = e.path();
    ASSERT_FALSE(replay.empty());
    EXPECT_EQ(replay.extension(), kFileExtension);

    const CommandResult shown = runCommand(play(replay, planted));
    EXPECT_EQ(shown.status, 3) << shown.out;
    EXPECT_TRUE(says(shown, ": consistency: the HUD shows cash \"$")) << shown.out;
    EXPECT_TRUE(says(shown, "replay: the recording found here: minute ")) << shown.out;
    EXPECT_TRUE(says(shown, " 0 mismatches, 1 consistency fault")) << shown.out;

    const CommandResult clean = runCommand(play(replay));
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_TRUE(says(clean, " 0 mismatches, 0 consistency faults")) << clean.out;
}

#endif
}  // namespace
}  // namespace qm::replay
