/*
 * Runs the preference store in a temporary folder and checks what a reload brings back from disk.
 * The fixture points the data folder there before each test, then reloads so that no values from
 * elsewhere stay in memory.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

class PrefsTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // Process id and test name keep tests running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("qm-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        qm::DataFolder::setOverride(dir);
        qm::Prefs::reload();
    }
    void TearDown() override {
        // The override goes before the reload, so that later reads don't look in the folder being
        // deleted.
        qm::DataFolder::clearOverride();
        qm::Prefs::reload();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(PrefsTest, ValuesSurviveARestartAndDeleteAllClearsThem) {
    EXPECT_EQ(qm::Prefs::getInt("ToturialDone"), 0) << "missing keys read 0";
    qm::Prefs::setInt("ToturialDone", 1);
    qm::Prefs::setInt("UnlockedLevel", 3);
    qm::Prefs::reload();  // as a new run would
    EXPECT_EQ(qm::Prefs::getInt("ToturialDone"), 1);
    EXPECT_EQ(qm::Prefs::getInt("UnlockedLevel"), 3);
    qm::Prefs::deleteAll();
    qm::Prefs::reload();
    EXPECT_EQ(qm::Prefs::getInt("UnlockedLevel"), 0);
    EXPECT_FALSE(qm::Prefs::hasKey("ToturialDone"));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.ini.tmp")) << "no temporary file left behind";
}

TEST_F(PrefsTest, MalformedLinesAreSkippedWithoutLosingTheRest) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / qm::Prefs::kFileName) << "Garbage=1\nno equals sign\nTrash=x\nIntro=1\n";
    qm::LogCapture log;
    EXPECT_EQ(qm::Prefs::getInt("Garbage"), 1);
    EXPECT_EQ(qm::Prefs::getInt("Intro"), 1);
    EXPECT_EQ(qm::Prefs::getInt("Trash"), 0);
    // These are the line without an equals sign and `Trash=x`, whose value is no number; Trash
    // then reads 0, like a missing key.
    EXPECT_EQ(log.count("malformed"), 2);
}

}  // namespace
