// Every reader of authored content finds it through the one content folder rule, so a packaged
// game (or QM_CONTENT_DIR) gets its own copy, never the source tree's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/ContentFolder.h"
#include "engine/l10n/Localization.h"
#include "game/story/TaskListContent.h"

namespace {

namespace fs = std::filesystem;

struct ContentCopy {
    fs::path dir = fs::temp_directory_path() / ("qm-content-" + std::to_string(::getpid()));
    ContentCopy() {
        fs::remove_all(dir);
        fs::create_directories(dir / "story");
        std::ofstream(dir / "story/tasks.json")
            << R"({"tasks":[{"taskName":"Copied","ID":0,"taskCounter":2,"taskDescription":"From the copy"}]})";
        ::setenv("QM_CONTENT_DIR", dir.c_str(), 1);
    }
    ~ContentCopy() {
        ::unsetenv("QM_CONTENT_DIR");
        fs::remove_all(dir);
    }
};

TEST(ContentFolder, TasksAndTranslationsFollowTheContentDirSetting) {
    ContentCopy copy;
    EXPECT_EQ(qm::ContentFolder::path(), copy.dir.string());
    EXPECT_EQ(qm::Localization::defaultFolder(), (copy.dir / "l10n").string());
    auto tasks = qm::TaskListContent::Load(qm::TaskListContent::DefaultPath());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskDescription, "From the copy");
}

TEST(ContentFolder, AnOverrideWinsOverTheSettingAndFallsBackWhenCleared) {
    ContentCopy copy;
    qm::ContentFolder::setOverride("/somewhere/else");
    EXPECT_EQ(qm::ContentFolder::file("data/Products.json"), "/somewhere/else/data/Products.json");
    qm::ContentFolder::clearOverride();
    EXPECT_EQ(qm::ContentFolder::path(), copy.dir.string());
}

}  // namespace
