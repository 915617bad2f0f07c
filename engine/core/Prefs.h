#pragma once
// Stored preferences: integer flags kept outside the save file, in "prefs.ini" of the data folder.
// Every change rewrites the small file atomically, so a crash keeps either the old or the new set.
#include <map>
#include <string>
#include <string_view>

namespace qm {

class Prefs {
public:
    static int getInt(std::string_view key, int fallback = 0);  // missing keys read as fallback (0)
    static void setInt(std::string_view key, int value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Drops the in-memory copy so the next access reads the file again (new data folder, tests).
    static void reload();

    static constexpr const char* kFileName = "prefs.ini";

private:
    static std::map<std::string, int, std::less<>>& values();
    static void persist();
};

}  // namespace qm
