/*
 * Writes a settings.json into a temporary data folder, reloads the settings and compares what each
 * key returns with its default and with the captured log. Settings and the folder override are
 * static state shared by all tests in the process, so the fixture redirects them before each test
 * and restores them afterwards. A test writes its file first, then starts the log capture, then
 * reloads, since the messages it counts come from the reload. An unusable file is dropped as a
 * whole, while a bad value costs only its own key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id and test name keep test runs in parallel processes apart. A parameterised
        // name contains a slash, as in KeepsEveryDefaultWithOneLine/Missing, which gives nested
        // folders, so the creation below has to make parents too.
        dir = fs::temp_directory_path() / ("qm-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        qm::DataFolder::setOverride(dir);
    }
    void TearDown() override {
        // The override goes first so that the reload no longer reads this test's file, and its
        // values do not leak into the next test.
        qm::DataFolder::clearOverride();
        qm::Settings::reload();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // reload follows. Binary mode keeps the bytes exactly as given.
    void write(const std::string& text) { std::ofstream(dir / "settings.json", std::ios::binary) << text; }
    // Counts only the "settings" category, so lines logged by other parts do not disturb the exact
    // counts.
    int settingsLines(const qm::LogCapture& log) {
        int n = 0;
        for (auto& l : log.lines()) n += l.category == "settings";
        return n;
    }
};

TEST_F(SettingsTest, AGoodFileOverridesItsKeysAndTheRestKeepTheirDefaults) {
    write(R"({"AdServerUrl": "http://127.0.0.1:8787", "AppLovinRVId": "0123456789abcdef",
              "ApplovinSdkKey": "k3y-that-must-not-leak", "Package": "com.example.shop",
              "SomethingNew": 5, "KeyPass": "hunter", "KeyPath": "keys/release.keystore"})");
    qm::LogCapture log;
    qm::Settings::reload();
    EXPECT_EQ(qm::Settings::get("AdServerUrl"), "http://127.0.0.1:8787");
    EXPECT_EQ(qm::Settings::get("AppLovinRVId"), "0123456789abcdef");
    EXPECT_EQ(qm::Settings::get("ApplovinSdkKey"), "k3y-that-must-not-leak");
    EXPECT_EQ(qm::Settings::get("Package"), "com.example.shop");
    EXPECT_EQ(qm::Settings::get("AppLovinInterstitialId"),
              qm::Settings::defaultValue("AppLovinInterstitialId"));
    EXPECT_EQ(qm::Settings::get("JsonLink"), "") << "the remote document is off unless configured";
    // Build-tooling secrets are not the game's: never read, never echoed.
    EXPECT_EQ(qm::Settings::get("KeyPass"), "");
    EXPECT_EQ(qm::Settings::get("KeyPath"), "");
    // This also covers "SomethingNew": a key the game does not know causes no message.
    EXPECT_EQ(settingsLines(log), 0) << "a good file is read quietly";
}

TEST_F(SettingsTest, DefaultsAreUsableValues) {
    // The folder is new and holds no file, so every value read below is a default.
    qm::Settings::reload();
    for (const char* id : {"AppLovinInterstitialId", "AppLovinRVId", "AppLovinBannerId"}) {
        std::string v = qm::Settings::get(id);
        EXPECT_EQ(v.size(), 16u) << id;
        EXPECT_EQ(v.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    EXPECT_EQ(qm::Settings::get("StoreUrl"), "https://play.google.com/store/apps/");
    EXPECT_EQ(qm::Settings::get("AdServerUrl"), "") << "no ad server unless configured";
    EXPECT_EQ(qm::Settings::get("NoSuchKey"), "");
}

// A file the game cannot use keeps every default, with exactly one log line.
struct BadFile {
    const char* name;
    std::string text;
    // A part of the message expected in the log, not the whole line.
    const char* logged;
};

class SettingsBadFile : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsBadFile, KeepsEveryDefaultWithOneLine) {
    const BadFile& c = GetParam();
    if (c.text != "<none>") write(c.text);
    qm::LogCapture log;
    qm::Settings::reload();
    // Going through every key shows that nothing from a rejected file was applied, not even a good
    // value standing before the fault.
    for (const std::string& key : qm::Settings::keys())
        EXPECT_EQ(qm::Settings::get(key), qm::Settings::defaultValue(key)) << key;
    EXPECT_EQ(settingsLines(log), 1);
    // The last message is shown on failure only if there is one, since back() on an empty list is
    // undefined.
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back().message);
}

// In NumberOutOfRange the link before the bad number is well formed, yet it must be dropped too;
// 1e999 is beyond a double, which ends near 1.8e308. Huge is valid JSON with 71,680 filler
// characters, so its size is what rejects it. The last argument turns each name into a test name,
// so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFile,
    ::testing::Values(BadFile{"Missing", "<none>", "no settings file"},
                      BadFile{"Truncated", R"({"AdServerUrl": "http://127.0.0.1:8)", "not a JSON document"},
                      BadFile{"Array", R"(["AdServerUrl", "http://x"])", "not a JSON object"},
                      BadFile{"Empty", "", "not a JSON document"},
                      BadFile{"NumberOutOfRange", R"({"JsonLink": "http://a/", "x": 1e999})",
                              "a number out of range"},
                      BadFile{"Huge", "{\"JsonLink\": \"http://a/" + std::string(70 * 1024, 'a') + "\"}",
                              "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFolderAtThePathIsNotReadAndKeepsTheDefaults) {
    fs::create_directories(dir / "settings.json");
    qm::LogCapture log;
    qm::Settings::reload();
    EXPECT_EQ(qm::Settings::get("Package"), "com.quillmart.cardshop");
    EXPECT_TRUE(log.contains("not a regular file"));
}

TEST_F(SettingsTest, AValueOfTheWrongTypeOrShapeKeepsThatKeysDefaultAndNamesOnlyTheKey) {
    // Each bad value breaks a different rule: a scheme other than http, an id of 15 digits instead
    // of 16, 16 characters that are not hex, a number, a trailing newline, a package name with
    // slashes, and an array. The last two entries are good, and the upper-case id must come back
    // unchanged.
    write(R"({"AdServerUrl": "ftp://files.example/ads", "AppLovinBannerId": "c5a1f8e2093b7d6",
              "AppLovinRVId": "zzzzzzzzzzzzzzzz", "JsonLink": 42, "PublicIpUrl": "http://ip.example/\n",
              "Package": "com.example/../../etc", "ApplovinSdkKey": ["secret-in-an-array"],
              "GeoLookupUrl": "https://geo.example/", "AppLovinInterstitialId": "ABCDEF0123456789"})");
    qm::LogCapture log;
    qm::Settings::reload();
    for (const char* key : {"AdServerUrl", "AppLovinBannerId", "AppLovinRVId", "JsonLink", "PublicIpUrl",
                            "Package", "ApplovinSdkKey"}) {
        EXPECT_EQ(qm::Settings::get(key), qm::Settings::defaultValue(key)) << key;
        EXPECT_TRUE(log.contains(std::string("\"") + key + "\"")) << key << " is named in its line";
    }
    EXPECT_EQ(qm::Settings::get("GeoLookupUrl"), "https://geo.example/") << "the good ones still apply";
    EXPECT_EQ(qm::Settings::get("AppLovinInterstitialId"), "ABCDEF0123456789");
    for (auto& l : log.lines()) {
        EXPECT_EQ(l.message.find("secret-in-an-array"), std::string::npos);
        EXPECT_EQ(l.message.find("ftp://"), std::string::npos) << "values are not echoed";
    }
}

}  // namespace
