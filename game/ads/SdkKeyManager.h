#pragma once
// The mediation SDK key. The key the game really uses is the "ApplovinSdkKey" setting; no key is
// written in the code. The named profiles are kept for the ad tooling, which may look one up by
// name or key; only the "Game" profile carries a key (the same setting).
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct ApplovinSDKProperties {
    std::string AccountName;
    std::string sdkKey;
};

struct SdkKeyScriptable {
    std::string ApplovinSdkKey;
};

class SdkKeyManager {
public:
    static std::vector<ApplovinSDKProperties> Sdk_Keys();
    // The key asset: the setting's key, read afresh each call.
    static SdkKeyScriptable GetSdkObject();
    // The first profile whose name or key equals the text; an empty text matches none.
    static std::optional<ApplovinSDKProperties> GetSDKProperty(const std::string& StringToMatch);

    static constexpr std::size_t kKeyLength = 86;
};

}  // namespace qm
