// libFuzzer target for the ad server's inventory and its creative records: any text is refused
// with a reason or gives units within the caps whose every address is http(s) and whose countdown
// keeps the close button within reach.
#include <string>

#include "engine/sdk/AdInventory.h"
#include "fuzz/FuzzData.h"

using namespace qm;

namespace {
const std::string kServer = "http://127.0.0.1:8787";

bool printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}
bool isHttp(const std::string& s) {
    return (s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0) && printable(s) &&
           s.find(' ') == std::string::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    std::string error;
    auto inv = AdInventory::parse(fuzz::text(data, size), kServer, &error);
    if (!inv) {
        fuzz::check(!error.empty());
        return 0;
    }
    fuzz::check(inv->units.size() <= AdInventory::kMaxUnits && printable(inv->network));
    for (const AdUnitDef& u : inv->units) {
        fuzz::check(isAdUnitId(u.id) || u.id == "*");
        fuzz::check(u.countdownSeconds >= 1 && u.countdownSeconds <= AdInventory::kMaxCountdownSeconds);
        fuzz::check(u.reward.amount >= 0 && printable(u.reward.label));
        fuzz::check(!u.creatives.empty() && u.creatives.size() <= AdInventory::kMaxCreatives);
        for (const AdCreative& c : u.creatives) {
            fuzz::check(isHttp(c.imageUrl) && printable(c.id) && !c.id.empty());
            fuzz::check(c.clickUrl.empty() || isHttp(c.clickUrl));
        }
    }
    return 0;
}
