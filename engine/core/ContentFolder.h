#pragma once
// Where the authored content (product definitions, default game, tasks, translations …) is found
// at run time — one rule for every reader, installed or not:
//   1. an explicit override (tests),
//   2. $QM_CONTENT_DIR,
//   3. <folder of the executable>/../share/quillmart (an installed game),
//   4. the source tree's content/ folder compiled in (a developer's build).
// The first that exists wins; if none does, the source tree's path is returned and the caller's
// read fails with a message naming it.
#include <filesystem>
#include <string>

namespace qm {

class ContentFolder {
public:
    static std::string path();
    static std::string file(const std::string& relative) { return path() + "/" + relative; }
    static void setOverride(const std::filesystem::path& dir);
    static void clearOverride();
};

}  // namespace qm
