#pragma once
// Where the authored content (content/ in the source tree) is found at run time: an explicit
// override, else $QM_CONTENT_DIR, else the source tree's folder compiled in.
#include <filesystem>
#include <string>

class ContentFolder {
public:
    static std::string path();
    static std::string file(const std::string& relative) { return path() + "/" + relative; }
    static void setOverride(const std::filesystem::path& dir);
    static void clearOverride();
};
