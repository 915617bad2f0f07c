/*
 * Picks the persistent data folder and creates it on demand. location() takes the override or else
 * defaultPath() and tidies the text without touching the disk; path() builds on it and makes the
 * directories.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace qm {
namespace {
std::optional<std::filesystem::path>& overridePath() {
    static std::optional<std::filesystem::path> p;
    return p;
}

std::filesystem::path defaultPath() {
    // An empty variable counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Quillmart";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/Quillmart";
    return std::filesystem::current_path() / "Quillmart";
}
}  // namespace

std::string DataFolder::location() {
    std::filesystem::path p = overridePath() ? *overridePath() : defaultPath();
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string DataFolder::path() {
    std::string s = location();
    std::error_code ec;
    std::filesystem::create_directories(s, ec);
    // A folder that already exists is no error. After a failure the path is still returned, so
    // callers can't take it as proof of a usable folder.
    if (ec) Log::error("io", "cannot create data folder " + s + ": " + ec.message());
    return s;
}

void DataFolder::setOverride(const std::filesystem::path& dir) {
    overridePath() = dir;
}
void DataFolder::clearOverride() {
    overridePath().reset();
}

}  // namespace qm
