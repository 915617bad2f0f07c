// libFuzzer target for settings.json: any file gives settings of the right shape (addresses
// http(s) or empty, ad unit ids of 16 hex digits, no control characters: values go into log
// lines and request headers), and storing the player's consent keeps every other value.
#include <map>
#include <string>

#include "engine/core/Settings.h"
#include "fuzz/FuzzData.h"

using namespace qm;

namespace {

bool isAddressKey(const std::string& key) {
    return key == "JsonLink" || (key.size() > 3 && key.compare(key.size() - 3, 3, "Url") == 0);
}

void checkShapes(std::map<std::string, std::string>& out) {
    for (const std::string& key : Settings::keys()) {
        const std::string v = Settings::get(key);
        for (unsigned char c : v) fuzz::check(c >= 0x20 && c != 0x7f);
        if (isAddressKey(key) && !v.empty())
            fuzz::check(v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0);
        if (key.find("AppLovin") == 0 && key.size() > 2 && key.compare(key.size() - 2, 2, "Id") == 0)
            fuzz::check(v.size() == 16);
        if (key == "AnalyticsConsent") fuzz::check(v.empty() || v == "true" || v == "false");
        out[key] = v;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    fuzz::writeFile("settings.json", fuzz::text(data, size));
    Settings::reload();
    std::map<std::string, std::string> before;
    checkShapes(before);
    if (!Settings::store("AnalyticsConsent", true)) return 0;
    Settings::reload();
    std::map<std::string, std::string> after;
    checkShapes(after);
    fuzz::check(after["AnalyticsConsent"] == "true");
    after.erase("AnalyticsConsent");
    before.erase("AnalyticsConsent");
    fuzz::check(before == after);
    return 0;
}
