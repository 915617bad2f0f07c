// libFuzzer target for installed_packages.txt: any file reads without a crash, every package id
// it lists (one a line, '#' comments, spaces around) counts as installed and an empty id never.
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/InstalledApps.h"
#include "fuzz/FuzzData.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    static Engine engine;
    static InstalledApps& apps = engine.service<InstalledApps>();
    const std::string_view file = fuzz::text(data, size);
    fuzz::writeFile(InstalledApps::kListFile, file);
    fuzz::check(!apps.isInstalled(""));
    std::istringstream in{std::string(file)};
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        auto a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        auto b = line.find_last_not_of(" \t\r");
        fuzz::check(apps.isInstalled(line.substr(a, b - a + 1)));
    }
    return 0;
}
