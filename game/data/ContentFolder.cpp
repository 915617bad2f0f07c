/*
 * Works out the folder anew on each call, so a changed override or environment variable counts
 * from the next path() on.
 */
#include "game/data/ContentFolder.h"

#include <cstdlib>
#include <optional>

namespace {
std::optional<std::string>& overridePath() {
    static std::optional<std::string> p;
    return p;
}
}  // namespace

std::string ContentFolder::path() {
    if (overridePath()) return *overridePath();
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("QM_CONTENT_DIR"); env && *env) return env;
    return QM_DATA_CONTENT_DIR;
}

void ContentFolder::setOverride(const std::filesystem::path& dir) {
    overridePath() = dir.string();
}
void ContentFolder::clearOverride() {
    overridePath().reset();
}
