/*
 * Looks the package up in the list file, which is read again on each query, so an edit to it
 * counts from the next call.
 */
#include "engine/device/InstalledApps.h"

#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"

namespace qm {

bool InstalledApps::isInstalled(const std::string& packageId) const {
    if (packageId.empty()) return false;
    std::string text;
    if (!readWholeFile(DataFolder::path() + "/" + kListFile, text)) return false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The comment goes first, then the blanks around the name: "com.a.b  # demo" is cut to
        // "com.a.b  " and trimmed to "com.a.b".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        size_t a = line.find_first_not_of(" \t\r");
        size_t b = line.find_last_not_of(" \t\r");
        if (a != std::string::npos && line.substr(a, b - a + 1) == packageId) return true;
    }
    return false;
}

}  // namespace qm
