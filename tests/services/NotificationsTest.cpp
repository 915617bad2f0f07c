// Reminder notifications against fake desktop tools: a fake systemd keeps the one pending timer
// in a file (and refuses a second timer of the same name, as systemd does), a fake gdbus answers
// the notification-service probe.
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <regex>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/AppFocus.h"
#include "engine/device/LocalNotifications.h"
#include "engine/l10n/Localization.h"
#include "game/services/AppNotifications.h"
#include "game/services/TWAppNotifications.h"
#include "tests/gameplay/ShopFixture.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/HangGuard.h"

namespace qm::testing {
namespace {

// Used in two ways: a drawn reminder must be one of these, and loading the shipped Notifications
// content must give exactly this list in this order.
const std::vector<std::string> kShipped = {
    "Your shop misses you! Customers are waiting at the door.",
    "Fresh card packs are ready to sell. Come back and fill your shelves!",
    "Your shelves are getting empty. Time to restock the shop!",
};

// The fake tools in a folder of their own; `calls` lists every step, `timer` the pending one.
struct FakeDesktop {
    std::filesystem::path dir;
    // The scripts and the fake bus address are in place before a test runs anything. The address
    // points at no real bus, so a probe that succeeds got its answer from the fake gdbus. The
    // folder is not emptied here, so tests with a folder outside their fixture's remove the state
    // files themselves.
    explicit FakeDesktop(const std::filesystem::path& d) : dir(d) {
        std::filesystem::create_directories(dir);
        // The refusal is logged as a run too, but exits 1 and leaves the pending timer as it was.
        // A successful run stores its arguments one per line, which is the form read() and
        // titleAndText() expect.
        script("systemd-run",
               "echo run >> \"$D/calls\"\n"
               "[ -e \"$D/timer\" ] && exit 1\n"
               "for a in \"$@\"; do echo \"$a\"; done > \"$D/timer\"\n");
        script("systemctl", "echo stop >> \"$D/calls\"\nrm -f \"$D/timer\"\n");
        // Exits with the number in the probe file, or 0 when there is no such file, so the
        // notification service is present by default.
        script("gdbus", "echo probe >> \"$D/calls\"\nexit $(cat \"$D/probe\" 2>/dev/null || echo 0)\n");
        // An unset variable is kept as an empty string, since building a std::string from null is
        // undefined. restore() turns empty back into unset.
        saved_ = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        savedRuntime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/fake-bus", 1);
    }
    ~FakeDesktop() {
        restore("DBUS_SESSION_BUS_ADDRESS", saved_);
        restore("XDG_RUNTIME_DIR", savedRuntime_);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void use(LocalNotifications& n) const {
        n.setTools((dir / "systemd-run").string(), (dir / "systemctl").string(), (dir / "gdbus").string());
    }
    // Both variables have to go: a session bus can also be found as the socket named bus under
    // XDG_RUNTIME_DIR, without the address variable.
    void noSessionBus() const {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("XDG_RUNTIME_DIR");
    }
    // The temporary stream closes at the end of the statement, so the 1 is on disk before the fake
    // gdbus reads it.
    void noNotificationService() const { std::ofstream(dir / "probe") << "1"; }
    std::vector<std::string> calls() const { return read(dir / "calls"); }
    // The pending timer's arguments, empty when none is pending.
    std::vector<std::string> timer() const { return read(dir / "timer"); }

private:
    void script(const std::string& name, const std::string& body) const {
        auto p = dir / name;
        // The stream must be closed before the script is started, because Linux refuses to execute
        // a file that is still open for writing. D is the folder the script bodies refer to.
        std::ofstream(p) << "#!/bin/sh\nD='" << dir.string() << "'\n" << body;
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    }
    // A missing file gives an empty list, so "never called" and "no timer pending" need no special
    // case.
    static std::vector<std::string> read(const std::filesystem::path& p) {
        std::vector<std::string> out;
        std::ifstream in(p);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static void restore(const char* name, const std::string& v) {
        if (v.empty())
            unsetenv(name);
        else
            setenv(name, v.c_str(), 1);
    }
    std::string saved_, savedRuntime_;
};

// The Notify call's summary and body as they reach gdbus, unquoted.
std::pair<std::string, std::string> titleAndText(const std::vector<std::string>& timer) {
    auto it = std::find(timer.begin(), timer.end(), "org.freedesktop.Notifications.Notify");
    // The body is five places after the method name, so at least six entries must remain from
    // there. A shorter or absent call gives two empty strings.
    if (it == timer.end() || timer.end() - it < 6) return {};
    // Strips only the outer quotes, so the 11 characters of "Quillmart" with its quotes become the
    // 9 inside. Escapes within the text are left alone; the messages compared here contain none.
    auto unquote = [](const std::string& s) { return s.size() >= 2 ? s.substr(1, s.size() - 2) : s; };
    return {unquote(*(it + 4)), unquote(*(it + 5))};
}

class NotificationsShopTest : public ShopTest {
protected:
    // Frames until the desktop calls are made. Not a timing check: the deadline only keeps a
    // broken build from hanging.
    bool settle() {
        auto& n = engine->service<LocalNotifications>();
        const auto end = std::chrono::steady_clock::now() + kHangGuard;
        while (n.busy() && std::chrono::steady_clock::now() < end) {
            engine->step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !n.busy();
    }
};

TEST_F(NotificationsShopTest, LeavingSchedulesOneReminderThreeHoursOnAndReturningCancelsIt) {
    FakeDesktop desktop(std::filesystem::temp_directory_path() /
                        ("qm-fake-desktop-1-" + std::to_string(::getpid())));
    // The folder name depends only on the process id, so a leftover from an earlier run could
    // share it. Old entries in calls would break the exact comparison below.
    std::filesystem::remove(desktop.dir / "calls");
    std::filesystem::remove(desktop.dir / "timer");
    play();
    desktop.use(engine->service<LocalNotifications>());
    auto& focus = engine->service<AppFocus>();

    focus.setPaused(true);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(desktop.timer().empty());
    focus.setPaused(false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(desktop.timer().empty()) << "returning cancels it";

    // Taken before the second departure, the one whose timer is examined, so it can only be at or
    // before the moment the service reads.
    const auto before = std::chrono::system_clock::now();
    focus.setPaused(true);
    ASSERT_TRUE(settle());
    // Leaving gives probe, stop, run; returning gives a single stop; leaving again repeats the
    // first three. The stop ahead of each run clears a timer of the same name, which would
    // otherwise make the run fail.
    EXPECT_EQ(desktop.calls(),
              (std::vector<std::string>{"probe", "stop", "run", "stop", "probe", "stop", "run"}));
    auto timer = desktop.timer();
    ASSERT_FALSE(timer.empty());
    auto [title, text] = titleAndText(timer);
    EXPECT_EQ(title, "Quillmart");
    auto* reminder = engine->findObjectOfType<TWAppNotifications>();
    EXPECT_EQ(text, reminder->lastMessage()) << "the second departure's draw";
    EXPECT_NE(std::find(kShipped.begin(), kShipped.end(), text), kShipped.end()) << text;

    // Three hours from the departure, as a calendar time the timer keeps across suspends.
    const long long expected =
        std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count() + 3 * 3600;
    // rfind with position 0 matches only at the start, so this is a prefix test. The prefix is 14
    // characters long, which is where the substr below begins.
    auto at =
        std::find_if(timer.begin(), timer.end(), [](auto& a) { return a.rfind("--on-calendar=", 0) == 0; });
    ASSERT_NE(at, timer.end());
    const std::string when = at->substr(14);
    // The clock may pass into the next second between the two readings. With before at 100.9 s the
    // expected value is 10900, and a departure read at 101.0 s gives 10901.
    EXPECT_TRUE(when == LocalNotifications::calendarTime(expected) ||
                when == LocalNotifications::calendarTime(expected + 1))
        << when;
    EXPECT_NE(std::find(timer.begin(), timer.end(), "--user"), timer.end());
}

TEST_F(NotificationsShopTest, QuittingIsLeavingAndTheMessageIsTranslated) {
    FakeDesktop desktop(std::filesystem::temp_directory_path() /
                        ("qm-fake-desktop-2-" + std::to_string(::getpid())));
    std::filesystem::remove(desktop.dir / "calls");
    std::filesystem::remove(desktop.dir / "timer");
    play();
    desktop.use(engine->service<LocalNotifications>());
    // The language changes before the quit because the text is fixed when the reminder is
    // scheduled.
    ASSERT_TRUE(engine->service<Localization>().setLanguage("German"));
    engine->quit();
    // The player works on the engine, so it is released first. No settle() follows, as there is no
    // engine left to step: the timer has to be written by the time the engine's destructor
    // returns.
    player.reset();
    engine.reset();  // the quit: the reminder still reaches the timer
    auto [title, text] = titleAndText(desktop.timer());
    std::set<std::string> german;
    for (const char* t : {"Dein Laden vermisst dich! Vor der Tür warten Kunden.",
                          "Neue Kartenpacks warten auf den Verkauf. Komm zurück und füll deine Regale!",
                          "Deine Regale werden leer. Zeit, den Laden aufzufüllen!"})
        german.insert(t);
    EXPECT_TRUE(german.contains(text)) << text;
    // Keeps a stored language from reaching later tests that use the same data folder.
    std::filesystem::remove(DataFolder::path() + "/" + Localization::kStoreFile);
}

// No session bus, or a bus without a notification service: one log line, no timer.
TEST_F(NotificationsShopTest, WithoutABusOrANotificationServiceNothingIsScheduled) {
    for (bool bus : {false, true}) {
        SCOPED_TRACE(bus ? "no notification service" : "no session bus");
        // Lives for one pass only: its destructor puts back the variables noSessionBus() removed
        // before the second pass sets up its own.
        FakeDesktop desktop(std::filesystem::temp_directory_path() /
                            ("qm-fake-desktop-3-" + std::to_string(::getpid())));
        std::filesystem::remove(desktop.dir / "calls");
        std::filesystem::remove(desktop.dir / "probe");
        if (bus)
            desktop.noNotificationService();
        else
            desktop.noSessionBus();
        play();
        desktop.use(engine->service<LocalNotifications>());
        LogCapture log;
        engine->service<AppFocus>().setPaused(true);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(desktop.timer().empty());
        // Without a bus not even the probe is started. With one, the failed probe is the last
        // call, and neither stop nor run follows.
        EXPECT_EQ(desktop.calls(), bus ? std::vector<std::string>{"probe"} : std::vector<std::string>{});
        EXPECT_EQ(log.count(bus ? "no notification service" : "no session bus"), 1);
        // Ends this pass's game while the fake tools still exist, and leaves the next pass to
        // start afresh.
        player.reset();
        engine.reset();
    }
}

TEST(NotificationTexts, ReadAsAListOfStrings) {
    // Entries that are not strings, and empty strings, are dropped while their neighbours stay. A
    // wrong type, cut-off JSON or a top-level array gives an empty list rather than an error.
    const std::pair<std::string, std::vector<std::string>> table[] = {
        {R"({"Notifications": ["a", "b"]})", {"a", "b"}},
        {R"({"Notifications": []})", {}},
        {R"({"Notifications": ["a", 3, null, "", "b"]})", {"a", "b"}},
        {R"({"Notifications": "a"})", {}},
        {R"({"Notifications": [)", {}},
        {R"([])", {}},
    };
    for (const auto& [text, messages] : table)
        EXPECT_EQ(AppNotifications::Parse(text).Notifications, messages) << text;
    EXPECT_EQ(AppNotifications::Load("Notifications").Notifications, kShipped);
}

TEST(NotificationTexts, QuotedForGdbusWithoutBreakingOut) {
    EXPECT_EQ(LocalNotifications::gvariantString("Quillmart"), "\"Quillmart\"");
    // Double quotes and backslashes each gain a backslash; single quotes pass unchanged because
    // the result is wrapped in double quotes.
    EXPECT_EQ(LocalNotifications::gvariantString("say \"hi\" \\ 'x'"), "\"say \\\"hi\\\" \\\\ 'x'\"");
    EXPECT_EQ(LocalNotifications::gvariantString("two\nlines"), "\"two lines\"");
    // The zone is spelled out, so the timer does not depend on the machine's local time zone.
    EXPECT_EQ(LocalNotifications::calendarTime(0), "1970-01-01 00:00:00 UTC");
}

// Runs the reminder component alone in a one-object scene, with a message list chosen by each test
// instead of the shipped one.
class ReminderTest : public ServicesTest {
protected:
    // The content override is set before the engine exists, so the component loads this list. The
    // returned reference is valid until the engine is reset.
    TWAppNotifications& boot(const std::string& messagesJson) {
        content_ = dir() / "content";
        std::filesystem::create_directories(content_ / "services");
        std::ofstream(content_ / "services" / "Notifications.json") << messagesJson;
        ContentFolder::setOverride(content_);
        engine = std::make_unique<Engine>();
        engine->registerScene("S", [](Scene& s) { s.createObject("N").addComponent<TWAppNotifications>(); });
        engine->boot("S");
        engine->step(1.0f / 60);
        return *engine->findObjectOfType<TWAppNotifications>();
    }
    // The engine goes while its content and data folders are still in place. The base class then
    // deletes dir(), which holds content_ as well.
    void TearDown() override {
        engine.reset();
        ContentFolder::clearOverride();
        ServicesTest::TearDown();
    }
    std::filesystem::path content_;
};

TEST_F(ReminderTest, AnEmptyListSchedulesNothing) {
    FakeDesktop desktop(dir() / "desktop");
    TWAppNotifications& r = boot(R"({"Notifications": []})");
    desktop.use(engine->service<LocalNotifications>());
    LogCapture log;
    r.OnApplicationFocus(false);
    // Nothing is expected to happen, so there is no state to wait for; a fixed 30 frames give an
    // unwanted call the chance to show up.
    steps(30);
    EXPECT_TRUE(desktop.calls().empty());
    // -1 means no message has been drawn.
    EXPECT_EQ(r.lastIndex(), -1);
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.message;
}

TEST_F(ReminderTest, EachOfThreeMessagesIsDrawnWithEqualChance) {
    // Headless without tools: each departure is drawn and logged, nothing is started.
    TWAppNotifications& r = boot(R"({"Notifications": ["one", "two", "three"]})");
    // A fixed seed makes the counts the same on every run.
    Random::seed(17);
    std::map<std::string, int> seen;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        r.OnApplicationFocus(false);
        const std::string names[] = {"one", "two", "three"};
        EXPECT_EQ(r.lastMessage(), names[r.lastIndex()]);
        ++seen[r.lastMessage()];
        // Returning each time makes every pass a new departure with its own draw.
        r.OnApplicationFocus(true);
    }
    // A message that was never drawn has no entry, so the loop below would not notice it without
    // this check.
    ASSERT_EQ(seen.size(), 3u);
    // The expected count is 1000 with a standard deviation of about 26 (the root of 3000 × 1/3 ×
    // 2/3), so 120 is over four deviations wide.
    for (auto& [m, count] : seen) EXPECT_NEAR(count, n / 3, 120) << m;
}

}  // namespace
}  // namespace qm::testing
