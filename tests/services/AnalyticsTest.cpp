// Analytics: event names as recorded, the local record and its bounds, batches to a local
// collector (offline, failing, consent), and the consent prompt and switch in the shop.
#include <set>

#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/TWAnalytics.h"
#include "game/gameplay/Performance_Setting.h"
#include "tests/gameplay/ShopFixture.h"
#include "tests/services/ServicesFixture.h"

namespace qm::testing {
namespace {

using nlohmann::json;

std::string eventOf(const std::string& line) {
    auto j = json::parse(line, nullptr, false);
    return j.is_discarded() ? "<unreadable>" : j.value("event", "<none>");
}

class AnalyticsTest : public ServicesTest {
protected:
    // A scene with the analytics component, as the shop carries it.
    TWAnalytics& boot() {
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->registerScene("S", [](Scene& s) { s.createObject("Adds").addComponent<TWAnalytics>(); });
        engine->boot("S");
        engine->step(1.0f / 60);
        return *TWAnalytics::Instance();
    }
    AnalyticsService& service() { return engine->service<AnalyticsService>(); }
    std::filesystem::path eventsFile() const { return dir() / "analytics" / "events.jsonl"; }
    std::filesystem::path outboxFile() const { return dir() / "analytics" / "outbox.jsonl"; }
};

TEST_F(AnalyticsTest, ScreenNamesAreRecordedNormalised) {
    const std::pair<std::string, std::string> table[] = {
        {"In Gameplay", "In_Gameplay"},
        {"LevelUpgraded to 5", "LevelUpgraded_to_5"},
        {"3D Shop-View!", "D_Shop_View_"},
        {"...99 Sale", "Sale"},
        {"TrashBin", "TrashBin"},
        {"", ""},
        {"  .7", ""},                             // nothing but the leading set
        {"a  b", "a__b"},                         // spaces become "_" one for one, and "_" is kept
        {"Caf\xc3\xa9 au lait", "Caf__au_lait"},  // the letter's two bytes are one run, then the space
        {"x<>\"{}y", "x_y"},
        {"Fast.Delivery 2", "Fast_Delivery_2"},
    };
    LogCapture log;
    TWAnalytics& a = boot();
    for (const auto& [in, out] : table) {
        EXPECT_EQ(TWAnalytics::Filter(in), out) << in;
        a.LogScreen(in);
    }
    auto recorded = lines(eventsFile());
    ASSERT_EQ(recorded.size(), std::size(table));
    std::set<std::string> ids;
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(eventOf(recorded[i]), table[i].second) << table[i].first;
        auto j = json::parse(recorded[i]);
        ids.insert(j.value("id", ""));
        EXPECT_EQ(j.value("time", "").size(), 20u) << "UTC time like 2026-12-24T14:00:00Z";
    }
    EXPECT_EQ(ids.size(), std::size(table)) << "every event has an id of its own";
    EXPECT_TRUE(log.contains("LevelUpgraded_to_5"));
}

// Absent: not asked yet, events wait for an answer; false: nothing is kept for sending; true:
// sent. The local record is written in every case.
TEST_F(AnalyticsTest, OnlyAnAgreedConsentSendsAndTheLocalRecordStays) {
    struct Case {
        const char* consent;  // the settings.json member, or empty for none
        size_t sent, waiting;
    } cases[] = {{"", 0, 3}, {"\"AnalyticsConsent\": false,", 0, 0}, {"\"AnalyticsConsent\": true,", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent);
        std::filesystem::remove_all(dir() / "analytics");
        Collector collector;
        writeSettings(std::string("{") + c.consent + "\"AnalyticsUrl\": \"" + collector.url() + "\"}");
        TWAnalytics& a = boot();
        for (const char* e : {"In Gameplay", "TrashBin", "CashAdded"}) a.LogScreen(e);
        steps(70, 1.0f);  // past a minute of real time
        engine.reset();   // quit: the last batch
        EXPECT_EQ(collector.events().size(), c.sent);
        EXPECT_EQ(lines(eventsFile()).size(), 3u);
        EXPECT_EQ(lines(outboxFile()).size(), c.waiting);
    }
}

TEST_F(AnalyticsTest, EventsKeptOfflineAreSentOnceTheCollectorAnswers) {
    // First run: no collector listens.
    writeSettings("{\"AnalyticsConsent\": true, \"AnalyticsUrl\": \"http://127.0.0.1:" +
                  std::to_string(closedPort()) + "/events\"}");
    TWAnalytics& a = boot();
    a.LogScreen("In Gameplay");
    a.LogScreen("TrashBin");
    steps(70, 1.0f);
    engine.reset();
    EXPECT_EQ(lines(outboxFile()).size(), 2u) << "kept on disk for the next run";

    // Next run: the collector is there but fails once (503), then takes the batch.
    Collector collector;
    collector.status = 503;
    Settings::set("AnalyticsUrl", collector.url());
    TWAnalytics& b = boot();
    ASSERT_TRUE(stepUntil([&] { return collector.bodies().size() == 1 && !service().sending(); }));
    EXPECT_EQ(service().pendingCount(), 2u);
    collector.status = 200;
    b.LogScreen("FastDeliveryReward");
    steps(30, 1.0f);
    EXPECT_EQ(collector.bodies().size(), 1u) << "no retry before the minute is up";
    ASSERT_TRUE(stepUntil([&] { return collector.bodies().size() == 2 && !service().sending(); }, 1.0f));
    steps(200, 1.0f);  // minutes more: nothing is sent again
    engine.reset();
    auto bodies = collector.bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(collector.contentTypes()[1], "application/json");
    auto delivered = json::parse(bodies[1])["events"];
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0]["event"], "In_Gameplay");
    EXPECT_EQ(delivered[1]["event"], "TrashBin");
    EXPECT_EQ(delivered[2]["event"], "FastDeliveryReward");
    EXPECT_TRUE(lines(outboxFile()).empty());
    EXPECT_EQ(lines(eventsFile()).size(), 3u);
}

// Only a 2xx answer delivers: anything else, a redirect included, keeps the events for later.
TEST_F(AnalyticsTest, OnlyA2xxAnswerTakesTheBatch) {
    const std::pair<int, size_t> table[] = {{200, 0}, {204, 0}, {302, 2}, {404, 2}, {500, 2}};
    for (const auto& [status, kept] : table) {
        SCOPED_TRACE(status);
        std::filesystem::remove_all(dir() / "analytics");
        Collector collector;
        collector.status = status;
        writeSettings("{\"AnalyticsConsent\": true, \"AnalyticsUrl\": \"" + collector.url() + "\"}");
        TWAnalytics& a = boot();
        a.LogScreen("CashAdded");
        a.LogScreen("TrashBin");
        service().flush();
        ASSERT_TRUE(stepUntil([&] { return collector.bodies().size() == 1 && !service().sending(); }));
        EXPECT_EQ(service().pendingCount(), kept);
        EXPECT_EQ(lines(outboxFile()).size(), kept);
        collector.status = 200;
        engine.reset();  // the quit sends what was kept, once
        EXPECT_EQ(collector.bodies().size(), kept ? 2u : 1u);
    }
}

TEST_F(AnalyticsTest, QuitSendsWhatTheMinuteHasNotYet) {
    Collector collector;
    writeSettings("{\"AnalyticsConsent\": true, \"AnalyticsUrl\": \"" + collector.url() + "\"}");
    TWAnalytics& a = boot();
    steps(10, 1.0f);
    a.LogScreen("InMainMenu");
    steps(10, 1.0f);
    EXPECT_TRUE(collector.bodies().empty());
    engine.reset();
    EXPECT_EQ(collector.events(), std::vector<std::string>{"InMainMenu"});
}

TEST_F(AnalyticsTest, RecordAndOutboxStayWithinTheirBounds) {
    // A collector address but no answer yet: events wait, up to the outbox's bound.
    writeSettings("{\"AnalyticsUrl\": \"http://127.0.0.1:9/events\"}");
    LogCapture log;
    TWAnalytics& a = boot();
    const int n = 20000;  // ~1.7 MB of lines
    for (int i = 0; i < n; ++i) a.LogScreen("Event " + std::to_string(i));
    auto size = [](const std::filesystem::path& p) { return std::filesystem::file_size(p); };
    EXPECT_LE(size(eventsFile()), AnalyticsService::kLogMaxBytes);
    EXPECT_LE(size(dir() / "analytics" / "events.1.jsonl"), AnalyticsService::kLogMaxBytes);
    EXPECT_EQ(eventOf(lines(eventsFile()).back()), "Event_" + std::to_string(n - 1));
    EXPECT_LE(size(outboxFile()), AnalyticsService::kOutboxMaxBytes);
    auto waiting = lines(outboxFile());
    EXPECT_EQ(waiting.size(), service().pendingCount());
    EXPECT_EQ(eventOf(waiting.back()), "Event_" + std::to_string(n - 1)) << "the oldest go first";
    EXPECT_EQ(log.count("outbox full"), 1);
}

// Only a JSON true or false is an answer; anything else is "not asked yet", with a line.
TEST_F(AnalyticsTest, ConsentIsReadAsAJsonBoolean) {
    const std::pair<const char*, AnalyticsConsent> table[] = {
        {"true", AnalyticsConsent::Granted},      {"false", AnalyticsConsent::Refused},
        {"\"true\"", AnalyticsConsent::NotAsked}, {"1", AnalyticsConsent::NotAsked},
        {"null", AnalyticsConsent::NotAsked},
    };
    for (const auto& [value, expected] : table) {
        LogCapture log;
        writeSettings(std::string("{\"AnalyticsConsent\": ") + value + "}");
        EXPECT_EQ(AnalyticsService::consent(), expected) << value;
        const bool warned = log.contains("\"AnalyticsConsent\" is not true or false");
        EXPECT_EQ(warned, expected == AnalyticsConsent::NotAsked && std::string(value) != "null") << value;
    }
}

TEST_F(AnalyticsTest, AnUnreadableSettingsFileIsNeverOverwritten) {
    writeSettings("{\"AnalyticsUrl\": ");
    boot();
    LogCapture log;
    service().setConsent(true);
    EXPECT_EQ(readFile(dir() / "settings.json"), "{\"AnalyticsUrl\": ");
    EXPECT_EQ(AnalyticsService::consent(), AnalyticsConsent::Granted) << "for this run";
    EXPECT_TRUE(log.contains("kept for this run only"));
}

// The shop: asked once at the first start, in the game's own panel; the answer kept in
// settings.json beside the install's own members and changed in the settings panel.
TEST_F(ShopTest, ConsentIsAskedOnceAndChangedInTheSettings) {
    std::filesystem::create_directories(DataFolder::path());
    std::ofstream(DataFolder::path() + "/settings.json")
        << "{\"Installer\": \"managed\", \"AnalyticsUrl\": \"http://127.0.0.1:9/events\"}";
    Settings::reload();
    auto& p = play();
    EXPECT_TRUE(p.isShown("ConsentPanel"));
    EXPECT_EQ(AnalyticsService::consent(), AnalyticsConsent::NotAsked);
    ASSERT_TRUE(p.press("ConsentYesBtn"));
    p.frames(2);
    EXPECT_FALSE(p.isShown("ConsentPanel"));
    auto file = [] {
        std::ifstream in(DataFolder::path() + "/settings.json");
        return json::parse(in, nullptr, false);
    };
    EXPECT_EQ(file()["AnalyticsConsent"], true);
    EXPECT_EQ(file()["Installer"], "managed") << "the install's own member is kept";

    Performance_Setting::Instance()->Settings();
    p.frames(1);
    auto* state = engine->find("AnalyticsText")->getComponent<ui::Text>();
    EXPECT_EQ(state->text, "On");
    ASSERT_TRUE(p.press("AnalyticsSwitch"));
    EXPECT_EQ(state->text, "Off");
    EXPECT_EQ(file()["AnalyticsConsent"], false);

    // The gameplay report reached the local record.
    std::ifstream events(DataFolder::path() + "/analytics/events.jsonl");
    std::string first;
    std::getline(events, first);
    EXPECT_EQ(eventOf(first), "In_Gameplay");

    // A later start has its answer: no question.
    player.reset();
    engine.reset();
    Settings::reload();
    auto& again = play();
    EXPECT_FALSE(again.isShown("ConsentPanel"));
    std::filesystem::remove(DataFolder::path() + "/settings.json");
    Settings::reload();
}

// Consent withdrawn in the settings panel mid-game: what waited in the outbox is dropped at once,
// and nothing more leaves the machine, not at the next minute and not at quit. The local record
// goes on.
TEST_F(ShopTest, RefusingInTheSettingsDuringPlayEmptiesTheOutboxAndSendsNothingMore) {
    Collector collector;
    collector.status = 503;  // the collector is down: what the game sends stays in the outbox
    std::filesystem::create_directories(DataFolder::path());
    std::ofstream(DataFolder::path() + "/settings.json")
        << "{\"AnalyticsConsent\": true, \"AnalyticsUrl\": \"" << collector.url() << "\"}";
    Settings::reload();
    auto& p = play();
    AnalyticsService& service = engine->service<AnalyticsService>();
    ASSERT_TRUE(p.framesUntil([&] { return !collector.bodies().empty() && !service.sending(); }, 60))
        << "the game tried to send within its first minute";
    const std::string outbox = DataFolder::path() + "/analytics/outbox.jsonl";
    ASSERT_GT(std::filesystem::file_size(outbox), 0u);
    collector.status = 200;
    const size_t tried = collector.bodies().size();

    ASSERT_TRUE(p.press("PauseBtn"));
    ASSERT_TRUE(p.press("SettingsBtn"));
    ASSERT_TRUE(p.press("AnalyticsSwitch"));
    EXPECT_EQ(p.label("AnalyticsText"), "Off");
    EXPECT_EQ(std::filesystem::file_size(outbox), 0u) << "the waiting events are dropped";
    EXPECT_EQ(service.pendingCount(), 0u);
    ASSERT_TRUE(p.press("SettingsCloseBtn"));
    ASSERT_TRUE(p.press("ResumeBtn"));
    TWAnalytics::Instance()->LogScreen("TrashBin");
    for (int s = 0; s < 70; ++s) engine->step(1.0f);  // past the next minute's batch
    player.reset();
    engine.reset();  // quit: no last batch either
    EXPECT_EQ(collector.bodies().size(), tried);
    EXPECT_EQ(std::filesystem::file_size(outbox), 0u);
    std::ifstream events(DataFolder::path() + "/analytics/events.jsonl");
    std::string line, last;
    while (std::getline(events, line)) last = line;
    EXPECT_EQ(eventOf(last), "TrashBin") << "the local record goes on";
    std::filesystem::remove(DataFolder::path() + "/settings.json");
    Settings::reload();
}

}  // namespace
}  // namespace qm::testing
