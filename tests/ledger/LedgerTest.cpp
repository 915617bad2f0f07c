// The shop's books on the real game: an autoplayed stretch of the shop is in the ledger as the
// player saw it (the sales and purchases the autoplay counted, the customers served), the file
// survives a restart, a damaged file is set aside without touching the save, and a long run's
// books stay small while their totals stay whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/autoplay/Autoplayer.h"
#include "game/data/SaveLoadData.h"
#include "game/ledger/ShopLedger.h"
#include "tests/support/InProcessGame.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

#ifdef QM_SANITIZED
constexpr double kPlaySeconds = 300;  // the tutorial (about 165 s) and the first customers after it
#else
constexpr double kPlaySeconds = 900;
#endif

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LedgerGame : public InProcessGame {
protected:
    LedgerGame() : InProcessGame(5) {}
    const Ledger& books() { return ShopLedger::of(*engine).books(); }
};

TEST_F(LedgerGame, AnAutoplayedStretchIsInTheBooksAsPlayedAndSurvivesARestart) {
    start();
    stepUntil(kPlaySeconds);
    const autoplay::Autoplayer& p = *session->player();
    ASSERT_GT(p.stats.served, 0);
    const LedgerBucket total = books().total();
    EXPECT_EQ(total.served, p.stats.served);
    EXPECT_NEAR(total.sales, p.ledger.sales, 0.005);
    EXPECT_NEAR(total.purchases, p.ledger.purchases, 0.005);
    int units = 0;
    for (const auto& [product, n] : total.unitsSold) units += n;
    EXPECT_GE(units, total.served) << "every customer served bought at least one unit";
    EXPECT_GT(total.level, 0);

    // The report's "ledger" object carries the same figures.
    const std::string fields = session->reportFields();
    const size_t at = fields.find(",\"ledger\":");
    ASSERT_NE(at, std::string::npos) << fields;
    const nlohmann::json report = nlohmann::json::parse(fields.substr(at + 10));
    EXPECT_EQ(report["served"].get<int>(), total.served);
    EXPECT_NEAR(report["sales"].get<double>(), p.ledger.sales, 0.005);
    EXPECT_EQ(report["hours"].size(), size_t(kPlaySeconds / Ledger::kHour) + 1);
    const double played = books().playSeconds();
    quit();

    ASSERT_TRUE(fs::exists(dir / ShopLedger::kFileName));
    start();
    const LedgerBucket again = books().total();
    EXPECT_EQ(again.served, total.served);
    EXPECT_DOUBLE_EQ(again.sales, total.sales);
    EXPECT_DOUBLE_EQ(again.purchases, total.purchases);
    EXPECT_EQ(again.unitsSold, total.unitsSold);
    EXPECT_NEAR(books().playSeconds(), played, 1.0);
}

TEST_F(LedgerGame, ADamagedLedgerIsSetAsideAndTheSaveIsLeftAlone) {
    start();
    stepUntil(200);  // past the tutorial: the save exists
    quit();
    const fs::path save = dir / SaveLoadData::fileName;
    ASSERT_TRUE(fs::exists(save));
    const std::string saveBytes = readFile(save);
    const std::string damaged = "{\"format\":\"QuillmartLedger\",\"version\":1,\"play_seconds\":";
    std::ofstream(dir / ShopLedger::kFileName, std::ios::binary) << damaged;

    LogCapture log;
    start();
    EXPECT_EQ(books().total().served, 0) << "the books start again";
    EXPECT_EQ(log.count("is unreadable"), 1);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(std::string(ShopLedger::kFileName) + ".corrupt-")) {
            ++aside;
            EXPECT_EQ(readFile(e.path()), damaged);
        }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(readFile(save), saveBytes);
}

// Three game days with a sale every ten minutes: the newest day stays in ten-minute stretches,
// older days by the hour, and no sale is lost on the way.
TEST(Ledger, OldStretchesMergeByTheHourWithTheirTotalsWhole) {
    Ledger books;
    const int sales = 3 * 24 * 6;
    for (int i = 0; i < sales; ++i) {
        books.sale(2.5, ProductType::CARD_PACK_1, 2);
        books.advance(Ledger::kTenMinutes);
    }
    const LedgerBucket total = books.total();
    EXPECT_EQ(total.served, sales);
    EXPECT_DOUBLE_EQ(total.sales, 2.5 * sales);
    EXPECT_EQ(total.unitsSold.at(ProductType::CARD_PACK_1), 2 * sales);
    size_t tenMinutes = 0, hours = 0;
    for (const LedgerBucket& b : books.buckets()) (b.length == Ledger::kHour ? hours : tenMinutes) += 1;
    EXPECT_LE(tenMinutes, size_t(24 * 6 + 6));
    EXPECT_GE(hours, size_t(2 * 24 - 1));
    EXPECT_EQ(books.by(Ledger::kDay).size(), 4u) << "three whole days and the start of the fourth";
    EXPECT_EQ(books.lastHours(24).size(), 24u);

    Ledger read;
    std::string error;
    ASSERT_TRUE(read.fromJson(books.toJson(), error)) << error;
    EXPECT_EQ(read.buckets().size(), books.buckets().size());
    EXPECT_DOUBLE_EQ(read.total().sales, total.sales);
}

TEST(Ledger, RefusesWhatItDidNotWrite) {
    const char* cases[] = {
        "",
        "[]",
        R"({"format":"QuillmartLedger","version":2,"play_seconds":0,"stretches":[]})",
        R"({"format":"QuillmartLedger","version":1,"play_seconds":-1,"stretches":[]})",
        R"({"format":"QuillmartLedger","version":1,"play_seconds":900,"stretches":[{"start":0,"length":7}]})",
        R"({"format":"QuillmartLedger","version":1,"play_seconds":900,"stretches":[{"start":0,"length":600,"sales":1,"purchases":0,"rewards":0,"served":1,"turned_away":0,"level":1,"level_progress":1,"level_target":5,"units_sold":{"NOT_A_PRODUCT":1}}]})",
    };
    for (const char* text : cases) {
        Ledger books;
        books.sale(1, ProductType::CARD_PACK_1, 1);
        std::string error;
        EXPECT_FALSE(books.fromJson(text, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(books.total().served, 1) << "unchanged by a refused file: " << text;
    }
}

}  // namespace
}  // namespace qm::testing
