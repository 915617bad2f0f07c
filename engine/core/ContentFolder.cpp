/*
 * Resolves the content folder from an ordered set of candidates and records each place tried for
 * the error text. path() returns the override if one is set, else the result of locate(), which
 * gathers the environment, the executable's location and two build-time folders into a Where. The
 * overload taking that Where applies the rule using nothing but its argument and the file system.
 * path() hands back the string alone, so a caller that must know whether the folder exists asks
 * locate() for found.
 */
#include "engine/core/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace qm {
namespace {
namespace fs = std::filesystem;

std::optional<std::string>& contentOverride() {
    static std::optional<std::string> p;
    return p;
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// True when `file` lies inside `folder` (both made canonical as far as they exist).
bool inside(const fs::path& file, const fs::path& folder) {
    if (file.empty() || folder.empty()) return false;
    std::error_code ec1, ec2;
    std::string f = fs::weakly_canonical(file, ec1).string();
    std::string d = fs::weakly_canonical(folder, ec2).string();
    if (ec1 || ec2 || d.empty()) return false;
    // The added slash keeps a sibling from matching: /a/binary/x does not start with /a/bin/.
    if (d.back() != '/') d += '/';
    return f.compare(0, d.size(), d) == 0;
}

// An empty path on failure rules out both candidates that depend on the executable.
fs::path executable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}
}  // namespace

std::string ContentFolder::Found::lookedIn() const {
    std::string s;
    for (size_t i = 0; i < looked.size(); ++i) s += (i ? ", " : "") + looked[i];
    return s.empty() ? "nowhere" : s;
}

std::string ContentFolder::Found::error() const {
    return "no content folder found; looked in " + lookedIn() +
           ". Set QM_CONTENT_DIR to the folder that holds data/Products.json.";
}

ContentFolder::Found ContentFolder::locate(const Where& w) {
    Found f;
    auto consider = [&](const fs::path& p, const std::string& label) {
        f.path = p.lexically_normal().string();
        while (f.path.size() > 1 && f.path.back() == '/') f.path.pop_back();
        f.looked.push_back(f.path + label);
        f.found = isFolder(f.path);
        return f.found;
    };
    if (w.env && !w.env->empty()) {
        consider(*w.env, " (QM_CONTENT_DIR)");
        return f;
    }
    // For /opt/bin/game this gives /opt/bin/../share/quillmart, which consider() normalizes to
    // /opt/share/quillmart.
    if (!w.executable.empty() && consider(w.executable.parent_path() / "../share/quillmart", "")) return f;
    if (inside(w.executable, w.buildBin)) consider(w.sourceContent, " (the source tree)");
    return f;
}

ContentFolder::Found ContentFolder::locate() {
    Where w;
    if (const char* env = std::getenv("QM_CONTENT_DIR")) w.env = env;
    w.executable = executable();
    w.buildBin = QM_BUILD_BIN_DIR;
    w.sourceContent = QM_SOURCE_CONTENT_DIR;
    return locate(w);
}

std::string ContentFolder::path() {
    if (contentOverride()) return *contentOverride();
    // The environment is read each time (tests change it); the executable's place is not.
    if (const char* env = std::getenv("QM_CONTENT_DIR"); env && *env) return locate().path;
    // The first call to get here fixes the answer for the rest of the process, found or not.
    static const std::string installed = locate().path;
    return installed;
}

void ContentFolder::setOverride(const std::filesystem::path& dir) {
    contentOverride() = dir.string();
}
void ContentFolder::clearOverride() {
    contentOverride().reset();
}

}  // namespace qm
