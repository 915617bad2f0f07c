#include "engine/core/ContentFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace qm {
namespace {
std::optional<std::string>& overridePath() {
    static std::optional<std::string> p;
    return p;
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

std::optional<std::string> besideExecutable() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const auto share = (exe.parent_path() / "../share/quillmart").lexically_normal();
    if (!isFolder(share)) return std::nullopt;
    return share.string();
}
}  // namespace

std::string ContentFolder::path() {
    if (overridePath()) return *overridePath();
    if (const char* env = std::getenv("QM_CONTENT_DIR"); env && *env) return env;
    // Looked up once: the executable does not move while it runs.
    static const std::optional<std::string> installed = besideExecutable();
    if (installed) return *installed;
    return QM_SOURCE_CONTENT_DIR;
}

void ContentFolder::setOverride(const std::filesystem::path& dir) {
    overridePath() = dir.string();
}
void ContentFolder::clearOverride() {
    overridePath().reset();
}

}  // namespace qm
