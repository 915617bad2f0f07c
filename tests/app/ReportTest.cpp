// The --report line: one JSON object with unique keys, headless or windowed, each of its keys
// documented in the man page's REPORT section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/quillmart/RunReport.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;
using qm::testing::runCommand;
using qm::testing::shellQuote;

TEST(RunReport, MergesFragmentsIntoOneObject) {
    struct Case {
        std::vector<std::string> fragments;
        std::string report;
    };
    for (const Case& c : std::vector<Case>{
             {{",\"frames\":3", ",\"scene\":\"Gameplay\""}, R"({"frames":3,"scene":"Gameplay"})"},
             {{}, "{}"},
             {{"", ",\"a\":[1,{\"b\":null}]", ""}, R"({"a":[1,{"b":null}]})"},
             // A key given again keeps its place and takes the later value.
             {{",\"frame_ms_max\":9.5,\"x\":1", ",\"frame_ms_max\":4.25"}, R"({"frame_ms_max":4.25,"x":1})"},
             // A broken fragment costs only itself, and says so.
             {{",\"a\":1", ",\"b\":", ",\"c\":true"}, R"({"a":1,"c":true,"report_errors":[",\"b\":"]})"},
         }) {
        EXPECT_EQ(runReport(c.fragments), c.report);
    }
    EXPECT_EQ(reportText("scene", "a \"b\"\n"), R"(,"scene":"a \"b\"\n")");
}

namespace {
// The keys the man page's REPORT section documents: the words of its ".B" paragraph tags.
std::set<std::string> documentedReportKeys() {
    std::ifstream in(QM_MAN_PAGE);
    std::set<std::string> keys;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) inSection = line == ".SH REPORT";
        if (!inSection || line.rfind(".B ", 0) != 0) continue;
        std::stringstream words(line.substr(3));
        for (std::string w; std::getline(words, w, ',');) keys.insert(w.substr(w.find_first_not_of(' ')));
    }
    return keys;
}
}  // namespace

struct ReportRun {
    const char* name;
    const char* args;  // after the binary and its data folder
    const char* env;
};

class ReportOfARun : public ::testing::TestWithParam<ReportRun> {};

TEST_P(ReportOfARun, IsOneDocumentedJsonObjectOnOneLine) {
    const ReportRun& run = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("qm-report-" + std::string(run.name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const qm::testing::CommandResult r = runCommand(
        std::string("(") + run.env + " " + QM_GAME_BIN + " --data-dir " + shellQuote(dir / "data") + " " +
        run.args + " --report 2>" + shellQuote(dir / "err") + ")");
    std::ifstream errFile(dir / "err");
    std::stringstream err;
    err << errFile.rdbuf();
    fs::remove_all(dir);
    if (std::string(run.name) == "windowed" &&
        err.str().find("could not create the window") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL window here: " << err.str();
    ASSERT_EQ(r.status, 0) << err.str();

    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "more than one line: " << r.out;
    // Keys of the top level counted as they are read: a repeated one would parse, the last winning.
    std::map<std::string, int> seen;
    const auto report = nlohmann::json::parse(
        r.out,
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (depth == 1 && event == nlohmann::json::parse_event_t::key) ++seen[parsed.get<std::string>()];
            return true;
        },
        /*allow_exceptions=*/false);
    ASSERT_TRUE(report.is_object()) << r.out;
    for (const auto& [key, count] : seen)
        EXPECT_EQ(count, 1) << "'" << key << "' given " << count << " times";
    EXPECT_FALSE(report.contains("report_errors")) << r.out;
    for (const char* key : {"frames", "game_seconds", "scene", "cash", "menu_ms", "customers_served",
                            "consistency_errors", "frame_ms_max"})
        EXPECT_TRUE(report.contains(key)) << key << " missing: " << r.out;
    if (std::string(run.name) == "windowed") {
        for (const char* key : {"renderer", "frame_ms_median", "pass_ms"})
            EXPECT_TRUE(report.contains(key)) << key << " missing: " << r.out;
    }
    const std::set<std::string> documented = documentedReportKeys();
    for (const auto& [key, value] : report.items())
        EXPECT_TRUE(documented.count(key)) << "'" << key << "' is not in quillmart(6), REPORT";
}

// Mesa leaves a few bytes behind in its driver that no leak suppression can name (see tests/play).
#ifdef QM_SANITIZED
#define QM_WINDOWED_ASAN " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
#else
#define QM_WINDOWED_ASAN ""
#endif

INSTANTIATE_TEST_SUITE_P(HeadlessAndWindowed, ReportOfARun,
                         ::testing::Values(ReportRun{"headless", "--headless --autoplay --seconds 2",
                                                     "SDL_AUDIODRIVER=dummy"},
                                           ReportRun{"windowed", "--autoplay --seconds 1 --size 320x200",
                                                     "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                                     "LP_NUM_THREADS=2 QM_RENDER_PASSES=1" QM_WINDOWED_ASAN}),
                         [](const auto& info) { return std::string(info.param.name); });
