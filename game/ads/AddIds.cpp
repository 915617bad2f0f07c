/*
 * Copies identifiers and addresses from the settings into static fields, on the first Use or
 * afresh with each Reload, and checks the form of ad unit ids.
 */
#include "game/ads/AddIds.h"

#include <string_view>

#include "engine/core/Settings.h"

namespace qm {

namespace {
bool loaded = false;
}

bool AddIds::IsAdUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

void AddIds::Use() {
    if (!loaded) Reload();
}

void AddIds::Reload() {
    // Set here rather than in Use, so that after a direct Reload a later Use does not read again.
    loaded = true;
    AppLovinInterstitialId = Settings::get("AppLovinInterstitialId");
    AppLovinRVId = Settings::get("AppLovinRVId");
    AppLovinBannerId = Settings::get("AppLovinBannerId");
    Package = Settings::get("Package");
    JsonLink = Settings::get("JsonLink");
    PublicIpUrl = Settings::get("PublicIpUrl");
    GeoLookupUrl = Settings::get("GeoLookupUrl");
    StoreUrl = Settings::get("StoreUrl");
    AdsMissCount = 1;
}

}  // namespace qm
