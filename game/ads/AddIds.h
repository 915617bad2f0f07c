#pragma once
// The ad unit identifiers and app identity every ad call reads. Addresses, identifiers and the
// package come from the settings file (built-in defaults when absent) the first time the type is
// used; the remote ad configuration may then replace the three ad unit identifiers and the miss
// count for the rest of the run.
#include <string>

namespace qm {

struct AddIds {
    static inline std::string AppLovinInterstitialId;
    static inline std::string AppLovinRVId;
    static inline std::string AppLovinBannerId;
    static inline std::string AppName = "Quillmart";
    static inline std::string Package;
    static inline std::string Version = "1.0";
    static inline int Bundle = 1;
    static inline std::string AppleAppID;
    static inline std::string JsonLink;  // the remote ad configuration; empty turns the download off
    static inline int AdsMissCount = 1;
    // The two region services (GetRegion).
    static inline std::string PublicIpUrl;
    static inline std::string GeoLookupUrl;
    // The app store's address; an app's page is this + "details?id=" + its package.
    static inline std::string StoreUrl;

    // Reads the settings once per run (every reader calls it first).
    static void Use();
    // Reads them again, undoing any remote change (a new data folder, tests).
    static void Reload();

    // An ad unit identifier: exactly 16 hexadecimal digits.
    static bool IsAdUnitId(const std::string& id);
};

}  // namespace qm
