#pragma once
// The persistent data folder: $XDG_DATA_HOME/Quillmart (default ~/.local/share/Quillmart),
// overridable with --data-dir. Created on first use.
#include <filesystem>
#include <string>

namespace qm {

class DataFolder {
public:
    // The folder, created if missing. Never ends with a separator.
    static std::string path();
    // The same folder, not created (for --help).
    static std::string location();
    static void setOverride(const std::filesystem::path& dir);
    static void clearOverride();
};

}  // namespace qm
