// libFuzzer target for the remote ad configuration document: any text is either refused with a
// reason or gives entries whose switches are "yes"/"no", whose share is "50"/"100" and whose
// identifiers are ad unit ids (empty: the member was absent).
#include <string>

#include "game/ads/AddIds.h"
#include "game/ads/AdsProvider.h"
#include "fuzz/FuzzData.h"

using namespace qm;

namespace {
void checkSwitch(const std::string& s) {
    fuzz::check(s.empty() || s == "yes" || s == "no");
}
void checkId(const std::string& s) {
    fuzz::check(s.empty() || AddIds::IsAdUnitId(s));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::dataFolder();
    std::string error;
    auto entries = AdsProvider::ReadDocument(fuzz::text(data, size), &error);
    if (!entries) {
        fuzz::check(!error.empty());
        return 0;
    }
    fuzz::check(entries->size() <= AdsProvider::kMaxEntries);
    for (const AdsProvider::AdIdsData& e : *entries) {
        checkSwitch(e.DisableAds);
        checkSwitch(e.DisableInhouse);
        checkSwitch(e.CanShowGambling);
        fuzz::check(e.AdsPercentage.empty() || e.AdsPercentage == "50" || e.AdsPercentage == "100");
        checkId(e.AppLovinInterstitialId);
        checkId(e.AppLovinRVId);
        checkId(e.AppLovinBannerId);
    }
    return 0;
}
