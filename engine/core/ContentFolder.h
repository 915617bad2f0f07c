#pragma once
// Where the authored content (product definitions, default game, tasks, translations …) is found
// at run time — one rule for every reader, installed or not:
//   1. an explicit override (tests),
//   2. $QM_CONTENT_DIR when set (and then only there: a wrong setting is an error, not a hint),
//   3. <folder of the executable>/../share/quillmart (an installed game),
//   4. the source tree's content/ folder, only for an executable still in its build folder
//      (a developer's build). An installed or copied executable never reads the source tree.
// The first that applies wins; locate() says which, or where it looked when none exists.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class ContentFolder {
public:
    struct Where {
        std::optional<std::string> env;    // $QM_CONTENT_DIR (unset or empty: none)
        std::filesystem::path executable;  // this program's file
        std::filesystem::path buildBin;    // the build's output folder (a developer's build)
        std::filesystem::path sourceContent;
    };
    struct Found {
        std::string path;  // the folder, or the last place looked when none exists
        bool found = false;
        std::vector<std::string> looked;  // every place consulted, in order
        std::string lookedIn() const;     // "A, B (the source tree)"
        std::string error() const;        // one line naming where it looked
    };

    // The rule on explicit inputs; locate() feeds it this process's environment and executable.
    static Found locate(const Where& where);
    static Found locate();

    static std::string path();
    static std::string file(const std::string& relative) { return path() + "/" + relative; }
    static void setOverride(const std::filesystem::path& dir);
    static void clearOverride();
};

}  // namespace qm
