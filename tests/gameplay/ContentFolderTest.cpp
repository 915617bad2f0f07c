// Every reader of authored content finds it through the one content folder rule, so a packaged
// game (or QM_CONTENT_DIR) gets its own copy, never the source tree's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/l10n/Localization.h"
#include "game/story/TaskListContent.h"

namespace {

namespace fs = std::filesystem;

// Checks where the game looks for its content, first through the readers that use the folder and
// then on the rule itself. ContentCopy makes a small content folder and points QM_CONTENT_DIR at
// it for as long as the object lives, so a reader that went elsewhere would return other data.
// Trees lays out folders for an installed game, a build and a source tree, and the last test
// passes their paths to locate() directly, without touching the environment.
struct ContentCopy {
    fs::path dir = fs::temp_directory_path() / ("qm-content-" + std::to_string(::getpid()));
    ContentCopy() {
        fs::remove_all(dir);
        fs::create_directories(dir / "story");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a test loads it.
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
    // The copy has no l10n folder: only the path is compared, and it is built without the folder
    // having to exist.
    EXPECT_EQ(qm::Localization::defaultFolder(), (copy.dir / "l10n").string());
    auto tasks = qm::TaskListContent::Load(qm::TaskListContent::DefaultPath());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskDescription, "From the copy");
}

TEST(ContentFolder, AnOverrideWinsOverTheSettingAndFallsBackWhenCleared) {
    ContentCopy copy;
    qm::ContentFolder::setOverride("/somewhere/else");
    // The override names a folder that need not exist. EXPECT lets the test go on after a failure,
    // so the override is still cleared for later tests.
    EXPECT_EQ(qm::ContentFolder::file("data/Products.json"), "/somewhere/else/data/Products.json");
    qm::ContentFolder::clearOverride();
    EXPECT_EQ(qm::ContentFolder::path(), copy.dir.string());
}

// The rule itself on a small tree: an installed prefix, a build folder and a source tree.
struct Trees {
    // The members below are built from root, so it must stay declared first. The process id keeps
    // two runs at once apart.
    fs::path root = fs::temp_directory_path() / ("qm-trees-" + std::to_string(::getpid()));
    fs::path installedExe = root / "prefix/bin/quillmart";
    fs::path installedContent = root / "prefix/share/quillmart";
    fs::path buildBin = root / "build/bin";
    fs::path source = root / "src/content";
    Trees() {
        fs::remove_all(root);
        // The installed content folder is left out here because each case decides whether it
        // exists. The executables are only paths; no such files are made.
        for (const fs::path& d : {installedExe.parent_path(), buildBin, source}) fs::create_directories(d);
    }
    ~Trees() { fs::remove_all(root); }
};

TEST(ContentFolder, LocateFollowsTheOneRule) {
    Trees t;
    const std::string src = t.source.string(), installed = t.installedContent.string();
    struct Case {
        const char* what;
        std::optional<std::string> env;
        bool installedTree;  // prefix/share/quillmart exists
        bool fromBuild;      // the executable is the build's, not the installed one
        // No value means that locate() must fail; looked lists the places tried, in order, with
        // their notes.
        std::optional<std::string> found;
        std::vector<std::string> looked;
    };
    const std::string missing = (t.root / "nowhere").string();
    const Case cases[] = {
        {"the setting wins over an installed tree", src, true, false, src, {src + " (QM_CONTENT_DIR)"}},
        {"a wrong setting is an error, not a fall-back",
         missing,
         true,
         true,
         std::nullopt,
         {missing + " (QM_CONTENT_DIR)"}},
        {"installed: the share folder beside the executable",
         std::nullopt,
         true,
         false,
         installed,
         {installed}},
        {"an empty setting counts as unset", std::string(), true, false, installed, {installed}},
        {"a developer's build falls back to the source tree",
         std::nullopt,
         false,
         true,
         src,
         {(t.buildBin / "../share/quillmart").lexically_normal().string(), src + " (the source tree)"}},
        {"an installed executable never reads the source tree",
         std::nullopt,
         false,
         false,
         std::nullopt,
         {installed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one tree: without this, the folder made for the fourth case would still
        // be there for the last, which expects to find nothing.
        fs::remove_all(t.installedContent);
        if (c.installedTree) fs::create_directories(t.installedContent);
        // The source tree is passed in every case, so an installed executable has to refuse it by
        // rule, not for want of a path.
        qm::ContentFolder::Where w{c.env, c.fromBuild ? t.buildBin / "quillmart" : t.installedExe, t.buildBin,
                                   t.source};
        qm::ContentFolder::Found f = qm::ContentFolder::locate(w);
        EXPECT_EQ(f.found, c.found.has_value());
        EXPECT_EQ(f.looked, c.looked);
        if (c.found) {
            EXPECT_EQ(f.path, *c.found);
        } else {
            // Both failing cases try exactly one place, so back() is the whole list the message
            // has to name.
            EXPECT_EQ(f.error(), "no content folder found; looked in " + c.looked.back() +
                                     ". Set QM_CONTENT_DIR to the folder that holds data/Products.json.");
        }
    }
}

}  // namespace
