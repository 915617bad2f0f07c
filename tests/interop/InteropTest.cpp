// The save file against the .NET binary formatter (Mono's), both ways: the peer reads what we
// write and we read what it writes, field for field, and for the same graph both write the same
// bytes. The peer is compiled here from Peer.cs into "Assembly-CSharp".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "game/data/DefaultData.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "game/data/SaveReader.h"
#include "tests/data/SaveFixtures.h"
#include "tests/interop/PeerTokens.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

bool onPath(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

using qm::testing::CommandResult;
using qm::testing::runCommand;
using qm::testing::shellQuote;

std::string readFile(const fs::path& p) {
    std::string s;
    qm::readWholeFile(p.string(), s);
    return s;
}

void writeFile(const fs::path& p, const std::string& s) {
    ASSERT_EQ(qm::writeFileAtomically(p.string(), s), "");
}

struct Graph {
    const char* name;
    GameData (*make)();
};

GameData constructorOnly() {
    return GameData();
}
GameData contentDefaults() {
    return DefaultData::shared().Get_Default_Data();
}

const Graph kGraphs[] = {
    {"MidGame", fixtures::midGameSave},
    {"CornerCases", fixtures::cornerCaseSave},
    {"ConstructorOnly", constructorOnly},
    {"ContentDefaults", contentDefaults},
};

class Interop : public ::testing::TestWithParam<Graph> {
protected:
    static void SetUpTestSuite() {
        if (!onPath("mcs") || !onPath("mono")) return;
        dir_ = fs::temp_directory_path() / ("qm-interop-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The assembly's name comes from the output file: "Assembly-CSharp, Version=0.0.0.0, ...".
        CommandResult c = runCommand("mcs -nologo -out:" + shellQuote(dir_ / "Assembly-CSharp.exe") + " " +
                                     shellQuote(fs::path(QM_SOURCE_DIR) / "tests/interop/Peer.cs"));
        compileLog_ = c.out;
        ready_ = c.status == 0;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (!onPath("mcs") || !onPath("mono"))
            GTEST_SKIP()
                << "mcs/mono not installed (Debian package mono-devel): the .NET interop checks are skipped";
        ASSERT_TRUE(ready_) << "the C# peer did not compile:\n" << compileLog_;
    }
    CommandResult peer(const std::string& args) {
        return runCommand("mono " + shellQuote(dir_ / "Assembly-CSharp.exe") + " " + args);
    }
    fs::path file(const std::string& name) { return dir_ / (std::string(GetParam().name) + "-" + name); }

    static inline fs::path dir_;
    static inline bool ready_ = false;
    static inline std::string compileLog_;
};

TEST_P(Interop, FormatterReadsOurSaveFieldForField) {
    GameData d = GetParam().make();
    writeFile(file("ours.Data"), NrbfWriter::write(d));
    CommandResult r = peer("dump " + shellQuote(file("ours.Data")));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, peer::tokens(d));
}

TEST_P(Interop, WeReadTheFormattersSaveFieldForFieldAndWriteTheSameBytes) {
    GameData d = GetParam().make();
    writeFile(file("graph.tokens"), peer::tokens(d));
    CommandResult r =
        peer("build " + shellQuote(file("graph.tokens")) + " " + shellQuote(file("theirs.Data")));
    ASSERT_EQ(r.status, 0) << r.out;
    std::string theirs = readFile(file("theirs.Data"));

    GameData back;
    SaveError err;
    ASSERT_TRUE(SaveReader::read(theirs, back, err)) << err.describe();
    EXPECT_EQ(peer::tokens(back), peer::tokens(d));
    EXPECT_TRUE(back == d);

    std::string ours = NrbfWriter::write(d);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], theirs[i]) << "first difference at byte " << i;
}

// A graph the formatter deserialised (strings and arrays shared as the file says) and wrote again
// is byte for byte what we wrote: the file survives a round trip through the original game.
TEST_P(Interop, FormatterRewritesOurSaveUnchanged) {
    GameData d = GetParam().make();
    std::string ours = NrbfWriter::write(d);
    writeFile(file("ours.Data"), ours);
    CommandResult r =
        peer("rewrite " + shellQuote(file("ours.Data")) + " " + shellQuote(file("rewritten.Data")));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(readFile(file("rewritten.Data")) == ours);
}

INSTANTIATE_TEST_SUITE_P(Saves, Interop, ::testing::ValuesIn(kGraphs),
                         [](const ::testing::TestParamInfo<Graph>& i) { return std::string(i.param.name); });

}  // namespace
