// libFuzzer target for the prefs file: any file reads without a crash, and a change rewrites it
// so that every flag read before survives the next run with its value.
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Prefs.h"
#include "fuzz/FuzzData.h"

using namespace qm;

namespace {

// The keys the file names, read through the public accessors.
std::map<std::string, int> flags(std::string_view file) {
    std::map<std::string, int> out;
    std::istringstream in{std::string(file)};
    for (std::string line; std::getline(in, line);) {
        auto eq = line.rfind('=');
        if (eq == std::string::npos || eq == 0) continue;
        std::string key = line.substr(0, eq);
        if (Prefs::hasKey(key)) out[key] = Prefs::getInt(key);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    const std::string_view file = fuzz::text(data, size);
    fuzz::writeFile(Prefs::kFileName, file);
    Prefs::reload();
    std::map<std::string, int> before = flags(file);
    Prefs::setInt("FuzzAdded", 7);
    Prefs::reload();
    for (const auto& [key, value] : before)
        if (key != "FuzzAdded") fuzz::check(Prefs::hasKey(key) && Prefs::getInt(key) == value);
    fuzz::check(Prefs::getInt("FuzzAdded") == 7);
    return 0;
}
