/*
 * Serves integer preferences from a map that is filled from the file on first access. A change
 * updates the map and then writes the whole set back. After reload() the next access parses the
 * file again; a file that cannot be read gives an empty set.
 */
#include "engine/core/Prefs.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace qm {
namespace {
// The optional tells "not loaded yet" from "loaded but empty", so an empty set is not read again
// on each call.
std::optional<std::map<std::string, int, std::less<>>>& cache() {
    static std::optional<std::map<std::string, int, std::less<>>> c;
    return c;
}

std::string filePath() {
    return DataFolder::path() + "/" + Prefs::kFileName;
}

// One "key=value" per line; keys are the game's own constants. A line that does not parse is
// skipped with one log line rather than losing the other flags.
std::map<std::string, int, std::less<>> parse(const std::string& text) {
    std::map<std::string, int, std::less<>> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Splitting at the last '=' lets a key contain one: "a=b=3" gives key "a=b" and value 3.
        auto eq = line.rfind('=');
        int v = 0;
        // An empty value or one too large for int also fails here.
        if (eq == std::string::npos || eq == 0 ||
            std::from_chars(line.data() + eq + 1, line.data() + line.size(), v).ec != std::errc()) {
            Log::warning("prefs",
                         "skipping malformed line in " + std::string(Prefs::kFileName) + ": " + line);
            continue;
        }
        // When a key appears twice, the later line wins.
        out[line.substr(0, eq)] = v;
    }
    return out;
}
}  // namespace

std::map<std::string, int, std::less<>>& Prefs::values() {
    if (!cache()) {
        std::string text;
        cache() = readWholeFile(filePath(), text) ? parse(text) : std::map<std::string, int, std::less<>>{};
    }
    return *cache();
}

void Prefs::persist() {
    std::string text;
    for (auto& [k, v] : values()) text += k + "=" + std::to_string(v) + "\n";
    // A failed write is only logged; the new values still hold in memory.
    if (std::string err = writeFileAtomically(filePath(), text); !err.empty()) Log::error("prefs", err);
}

int Prefs::getInt(std::string_view key, int fallback) {
    auto& m = values();
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second;
}

void Prefs::setInt(std::string_view key, int value) {
    auto& m = values();
    auto it = m.find(key);
    // An unchanged value costs no file write, while a missing key is stored even when the value is
    // 0.
    if (it != m.end() && it->second == value) return;
    m[std::string(key)] = value;
    persist();
}

bool Prefs::hasKey(std::string_view key) {
    return values().contains(key);
}

void Prefs::deleteKey(std::string_view key) {
    auto& m = values();
    auto it = m.find(key);
    if (it == m.end()) return;
    m.erase(it);
    persist();
}

void Prefs::deleteAll() {
    values().clear();
    persist();
}

void Prefs::reload() {
    cache().reset();
}

}  // namespace qm
