#include "game/ads/SdkKeyManager.h"

#include "engine/core/Settings.h"

namespace qm {

std::vector<ApplovinSDKProperties> SdkKeyManager::Sdk_Keys() {
    // Keys are never built in: the one in use comes from the settings; the other profiles are
    // placeholders the tooling fills from its own settings.
    return {{"Game", Settings::get("ApplovinSdkKey")}, {"Staging", ""}, {"Test", ""}, {"Archive", ""}};
}

SdkKeyScriptable SdkKeyManager::GetSdkObject() {
    return {Settings::get("ApplovinSdkKey")};
}

std::optional<ApplovinSDKProperties> SdkKeyManager::GetSDKProperty(const std::string& StringToMatch) {
    if (StringToMatch.empty()) return std::nullopt;  // would match every empty key
    for (const ApplovinSDKProperties& p : Sdk_Keys())
        if (p.AccountName == StringToMatch || p.sdkKey == StringToMatch) return p;
    return std::nullopt;
}

}  // namespace qm
